#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace Engine {

/// Game time, advanced by the application once per frame.
class Time {
public:
    /// Seconds of the frame being run.
    static float DeltaTime() { return s_deltaTime; }
    /// Seconds of game time since the application started (paused time excluded).
    static double GameTime() { return s_gameTime; }
    /// Frames begun since the application started.
    static std::uint64_t FrameCount() { return s_frameCount; }
    /// Seconds of one physics step.
    static constexpr float FixedDeltaTime() { return 0.02f; }

    static void BeginFrame(float deltaTime);
    static void Reset();

private:
    static inline float s_deltaTime = 0;
    static inline double s_gameTime = 0;
    static inline std::uint64_t s_frameCount = 0;
};

/// Wall-clock UTC time; tests pin it to make dates repeatable.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint UtcNow();
    /// Makes UtcNow answer `now` until cleared with std::nullopt.
    static void SetFixed(std::optional<TimePoint> now);
    static void Advance(std::chrono::seconds by);

private:
    static inline std::optional<TimePoint> s_fixed;
};

}  // namespace Engine
