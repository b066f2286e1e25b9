#pragma once
#include <cstdint>

#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace Engine {

/// When the loop stops by itself.
struct LoopLimits {
    int frames = -1;  // below zero: until the player quits
    bool exitAfterFirstFrame = false;
};

/// The window's frame loop: measured frame times, input from SDL, the screen size
/// following the window, F11 fullscreen. While the app is in the background (focus
/// lost, minimised) game time and sound stand still and no game frame runs; the
/// window is only redrawn now and then. Coming back does not replay the lost time.
class SdlLoop {
public:
    SdlLoop(SdlWindow& window, SdlRenderer& renderer);

    /// Runs frames until a quit is requested or the limits say so; answers the
    /// number of game frames run.
    int Run(LoopLimits limits);
    /// One pass of the loop: reads the events and runs a game frame unless the app is
    /// in the background; answers whether a frame ran. For hosts that own the loop (the
    /// browser calls it once per animation frame).
    bool Step();

private:
    /// Reads the window's events and follows the window's size and state.
    InputFrame Poll();
    void WaitInBackground();
    void SetBackground(bool background);
    float TakeFrameTime();
    void Pace(std::uint64_t frameStart) const;

    SdlWindow& m_window;
    SdlRenderer& m_renderer;
    SdlInput m_input;
    std::uint64_t m_lastFrame = 0;
};

/// Matches Screen's size to the letterboxed view of the window as it is now.
void SyncScreenSize(SdlWindow& window);

}  // namespace Engine
