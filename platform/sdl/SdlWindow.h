#pragma once
#include <string>

#include "platform/sdl/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

/// The game's window and its renderer, with SDL, SDL_image and SDL_ttf started for
/// as long as it is open.
class SdlWindow {
public:
    /// Opens a resizable window of `width` x `height`; check Ok() (failures are logged).
    /// `appId` is the window class the desktop matches with the app's desktop entry;
    /// `icon` an SVG of the resources (with its extension). Empty: SDL's defaults.
    SdlWindow(int width, int height, const std::string& title, const std::string& appId = "",
              const std::string& icon = "");
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Ok() const { return m_renderer != nullptr; }
    SDL_Renderer* Renderer() const { return m_renderer; }
    /// Presents in step with the display (otherwise the loop paces itself).
    bool VSync() const { return m_vsync; }
    /// SDL's name of the renderer in use (e.g. "opengl", "software").
    const std::string& RendererName() const { return m_rendererName; }

    /// Measures the drawable area again; the letterboxed view of the current size.
    const Letterbox& UpdateView();
    const Letterbox& View() const { return m_view; }
    void ToggleFullscreen();

private:
    bool StartLibraries();
    void SetIcon(const std::string& icon);
    void CreateRenderer();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_started = false;
    bool m_vsync = false;
    std::string m_rendererName;
    Letterbox m_view;
};

}  // namespace Engine
