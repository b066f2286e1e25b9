/*
 * Reads and advances the game time held in the current Runtime, and answers wall-clock time from
 * the system or from a value pinned there.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Runtime.h"

namespace Engine {

float Time::DeltaTime() { return Runtime::Current().Frame().deltaTime; }
double Time::GameTime() { return Runtime::Current().Frame().gameTime; }
std::uint64_t Time::FrameCount() { return Runtime::Current().Frame().frameCount; }

void Time::BeginFrame(float deltaTime) {
    FrameTime& frame = Runtime::Current().Frame();
    frame.deltaTime = deltaTime;
    frame.gameTime += deltaTime;
    ++frame.frameCount;
}

Clock::TimePoint Clock::UtcNow() {
    const std::optional<TimePoint>& fixed = Runtime::Current().FixedUtc();
    return fixed ? *fixed : std::chrono::system_clock::now();
}

void Clock::SetFixed(std::optional<TimePoint> now) { Runtime::Current().FixedUtc() = now; }

// Pins the clock even if it was running: the sum is stored as the fixed time, so UtcNow stands
// still until the next change.
void Clock::Advance(std::chrono::seconds by) { Runtime::Current().FixedUtc() = UtcNow() + by; }

}  // namespace Engine
