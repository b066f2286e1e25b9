#pragma once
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

/// Draws each frame into the window: the main camera's background inside black
/// letterbox bars, the world's sprites, then the canvases above them.
class SdlRenderer : public System {
public:
    explicit SdlRenderer(SdlWindow& window);

    void OnRender() override;
    /// Draws the world as it stands and writes it as a PNG at the window's pixel size.
    bool SaveScreenshot(const std::string& file);
    /// The renderer lost its textures (a device reset): make them again.
    void ForgetTextures();

private:
    void Draw();

    SdlWindow& m_window;
    SdlTextures m_textures;
    SdlFonts m_fonts;
    SdlLabels m_labels;
    SdlPainter m_painter;
    SdlWorldPass m_world;
    SdlUiPass m_ui;
};

}  // namespace Engine
