#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Application.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlLabels.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlTextures.h"
#include "platform/sdl/SdlUiPass.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SdlWorldPass.h"

namespace Engine {

class Scene;

/// Draws each frame into the window: the main camera's background inside black
/// letterbox bars, the world's sprites, then the canvases above them. Before the first
/// frame of a scene (or of a new view size) it makes the textures of everything the
/// scene holds, shown or hidden; later it makes those of objects added since, a few
/// milliseconds a frame, so that showing them costs no rasterising.
class SdlRenderer : public System {
public:
    explicit SdlRenderer(SdlWindow& window);

    void OnRender() override;
    /// Draws the world as it stands and writes it as a PNG at the window's pixel size.
    bool SaveScreenshot(const std::string& file);
    /// The renderer lost its textures (a device reset): make them again.
    void ForgetTextures();
    /// The renderer's name as SDL reports it ("software", "opengl", ...).
    std::string Name() const;
    /// How many scenes (or view sizes) it has prepared and shown so far.
    std::uint64_t ScenesShown() const { return m_scenesShown; }

private:
    void Prepare();
    void PrepareScene();
    void Draw();

    SdlWindow& m_window;
    MakeBudget m_budget;
    SdlTextures m_textures;
    SdlFonts m_fonts;
    SdlLabels m_labels;
    SdlPainter m_painter;
    SdlWorldPass m_world;
    SdlUiPass m_ui;
    const Scene* m_scene = nullptr;
    int m_viewWidth = 0, m_viewHeight = 0;
    std::uint64_t m_scenesShown = 0;
};

}  // namespace Engine
