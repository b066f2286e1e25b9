/*
 * Drives the game frame by frame from SDL's clock and events. Run repeats Step until a quit or a
 * limit; Step polls first, since polling brings the screen size and the paused state up to date,
 * and then runs a game frame unless the app is paused. `m_lastFrame` holds the start of the time
 * the next frame will be given, so it is reset wherever time must not count.
 */
#include "platform/sdl/SdlLoop.h"

#include <SDL.h>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"

namespace Engine {
namespace {

constexpr double kPacedFrameSeconds = 1.0 / 60;  // without vsync
constexpr int kBackgroundWaitMs = 100;

double Seconds(std::uint64_t ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }

}  // namespace

// Sets the size only when it differs, so an unchanged window causes no resize.
void SyncScreenSize(SdlWindow& window) {
    const Letterbox& view = window.UpdateView();
    if (view.width != Screen::Width() || view.height != Screen::Height()) Screen::SetSize(view.width, view.height);
}

SdlLoop::SdlLoop(SdlWindow& window, SdlRenderer& renderer)
    : m_window(window), m_renderer(renderer), m_lastFrame(SDL_GetPerformanceCounter()) {}

int SdlLoop::Run(LoopLimits limits) {
    Application& app = Application::Current();
    int frames = 0;
    // Time between construction and this call is not part of the first frame.
    m_lastFrame = SDL_GetPerformanceCounter();
    while (!app.QuitRequested() && (limits.frames < 0 || frames < limits.frames)) {
        const std::uint64_t start = SDL_GetPerformanceCounter();
        if (!Step()) {
            // Passes in the background do not count towards the frame limit.
            WaitInBackground();
            continue;
        }
        ++frames;
        if (limits.exitAfterFirstFrame) break;
        Pace(start);
    }
    return frames;
}

bool SdlLoop::Step() {
    Application& app = Application::Current();
    InputFrame input = Poll();
    if (app.Paused()) {
        // No frame runs to receive this input, so a quit has to be passed on here.
        if (input.quitRequested) app.RequestQuit();
        return false;
    }
    app.RunFrame(TakeFrameTime(), std::move(input));
    return true;
}

InputFrame SdlLoop::Poll() {
    // The view is refreshed first because the input is read against it.
    SyncScreenSize(m_window);
    WindowSignals signals;
    InputFrame input = m_input.Poll(m_window.View(), signals);
    if (signals.toggleFullscreen) m_window.ToggleFullscreen();
    if (signals.texturesLost) m_renderer.ForgetTextures();
    SetBackground(m_input.InBackground());
    return input;
}

// The world does not change; keep the window painted and wait for events.
void SdlLoop::WaitInBackground() {
    m_renderer.OnRender();
    SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
}

void SdlLoop::SetBackground(bool background) {
    Application& app = Application::Current();
    // The app's paused flag remembers the last state; only a change gets past this line.
    if (background == app.Paused()) return;
    app.SetPaused(background);
    AudioDevice::Current().PauseAll(background);
    // The time spent away is not game time.
    if (!background) m_lastFrame = SDL_GetPerformanceCounter();
}

float SdlLoop::TakeFrameTime() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = Seconds(now - m_lastFrame);
    m_lastFrame = now;
    return float(seconds);
}

void SdlLoop::Pace(std::uint64_t frameStart) const {
    if (m_window.VSync()) return;
    // Without vsync nothing else holds the rate: a frame that took 6 ms leaves 10.67, cut to a
    // delay of 10 ms.
    const double left = kPacedFrameSeconds - Seconds(SDL_GetPerformanceCounter() - frameStart);
    if (left > 0) SDL_Delay(Uint32(left * 1000));
}

}  // namespace Engine
