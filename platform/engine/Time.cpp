/*
 * Advances game time by the delta it is given and answers wall-clock time, which can be pinned.
 */
#include "platform/engine/Time.h"

namespace Engine {

void Time::BeginFrame(float deltaTime) {
    s_deltaTime = deltaTime;
    s_gameTime += deltaTime;
    ++s_frameCount;
}

void Time::Reset() {
    s_deltaTime = 0;
    s_gameTime = 0;
    s_frameCount = 0;
}

Clock::TimePoint Clock::UtcNow() { return s_fixed ? *s_fixed : std::chrono::system_clock::now(); }

void Clock::SetFixed(std::optional<TimePoint> now) { s_fixed = now; }

// Also pins a running clock: UtcNow then stands still.
void Clock::Advance(std::chrono::seconds by) { s_fixed = UtcNow() + by; }

}  // namespace Engine
