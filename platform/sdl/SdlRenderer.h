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

/// Draws each frame into the window: the main camera's background, the world's
/// sprites, then the canvases above them. Before the first frame of a scene (or of a
/// new view size) it makes the textures of what the scene shows, in the next frame
/// those of what it hides; later those of objects added since, a few milliseconds a
/// frame, so that showing them costs no rasterising. Only the shown scene's textures
/// are kept once it is prepared.
class SdlRenderer : public System {
public:
    /// Rasterised pictures are kept in `cache` between runs.
    explicit SdlRenderer(SdlWindow& window, PictureCache cache = PictureCache());

    /// Draws the frame now.
    void OnRender();
    void Run() override { OnRender(); }
    /// Whether the frame OnRender was asked for is not drawn yet: the pictures of its
    /// scene are still coming from the browser's cache; OnRender again draws it once
    /// they are in. The host runs no game frame meanwhile.
    bool Waiting() const { return m_waiting; }
    /// Draws the world as it stands and writes it as a PNG at the window's pixel size.
    bool SaveScreenshot(const std::string& file);
    /// The renderer lost its textures (a device reset): make them again.
    void ForgetTextures();
    /// The renderer's name as SDL reports it ("software", "opengl", ...).
    std::string Name() const;
    /// How many scenes (or view sizes) it has prepared and shown so far.
    std::uint64_t ScenesShown() const { return m_scenesShown; }
    /// How many pictures it has rasterised so far (those found on disk not counted);
    /// of them, how many while drawing the frame that shows them (not made ahead).
    int Rasterised() const { return m_textures.Rasterised(); }
    int RasterisedWhileDrawing() const { return m_rasterisedWhileDrawing; }

private:
    void Prepare();
    void StartTogether(bool shownOnly);
    void PrepareInSlice();
    void PrepareScene(bool shownOnly);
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
    bool m_loaded = false;             // this frame made a scene's pictures
    bool m_hiddenPending = false;      // its hidden pictures are made in the next frame
    bool m_waiting = false;            // for the pictures StartTogether asked for
    bool m_togetherShownOnly = false;  // what they are for
    int m_rasterisedWhileDrawing = 0;
};

}  // namespace Engine
