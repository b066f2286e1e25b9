#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SdlResourceStream.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/engine/Log.h"
#include "platform/services/Resources.h"

namespace Engine {
namespace {
void LogSdlError(const std::string& what) { Log::Error(what + ": " + SDL_GetError()); }
}  // namespace

SdlWindow::SdlWindow(int width, int height, const std::string& title, const std::string& appId,
                     const std::string& icon) {
    // Read when video starts; a class the user set in the environment stays.
    if (!appId.empty()) SDL_setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
    if (!StartLibraries()) return;
    // Pictures whose scale animates, or stretched out of their aspect, are scaled: smoothly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        LogSdlError("Cannot open the window");
        return;
    }
    SDL_SetWindowMinimumSize(m_window, 90, 160);
    if (!icon.empty()) SetIcon(icon);
    CreateRenderer();
    if (m_renderer) UpdateView();
}

SdlWindow::~SdlWindow() {
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (!m_started) return;
    TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::StartLibraries() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogSdlError("Cannot start SDL video");
        return false;
    }
    if (TTF_Init() != 0) {
        LogSdlError("Cannot start SDL_ttf");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::Warning(std::string("PNG support missing: ") + IMG_GetError());
    m_started = true;
    return true;
}

void SdlWindow::SetIcon(const std::string& icon) {
    constexpr int kIconSide = 128;
    SDL_RWops* rw = OpenResource(icon);
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, kIconSide, kIconSide) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) return Log::Warning("Cannot read the window icon " + icon + ": " + IMG_GetError());
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::CreateRenderer() {
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // No accelerated driver (e.g. SDL_VIDEODRIVER=dummy): draw in software.
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) return LogSdlError("Cannot create a renderer");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_renderer, &info);
    // The software renderer claims vsync but presents at once (measured under X11: 4 ms
    // between frames); the loop's pacing counts from the frame's start, so a wait SDL
    // does make in a present is not waited again.
    m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
    m_rendererName = info.name;
    Log::Info("Renderer: " + m_rendererName + (m_vsync ? " with vsync" : ""));
}

const Letterbox& SdlWindow::UpdateView() {
    int drawableW = 0, drawableH = 0, windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(m_renderer, &drawableW, &drawableH);
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    m_view = Letterbox::Fit(drawableW, drawableH, windowW, windowH);
    return m_view;
}

void SdlWindow::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        LogSdlError("Cannot switch fullscreen");
}

}  // namespace Engine
