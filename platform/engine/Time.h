#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace Engine {

/// The engine's game time, as Time reads it.
struct FrameTime {
    float deltaTime = 0;
    double gameTime = 0;
    std::uint64_t frameCount = 0;
};

/// Game time of the current engine, advanced by its application once per frame.
class Time {
public:
    /// Seconds of the frame being run.
    static float DeltaTime();
    /// Seconds of game time since the engine started (paused time excluded).
    static double GameTime();
    /// Frames begun since the engine started.
    static std::uint64_t FrameCount();
    /// Seconds of one physics step.
    static constexpr float FixedDeltaTime() { return 0.02f; }

    static void BeginFrame(float deltaTime);
};

/// Wall-clock UTC time; tests pin it (for the current engine) to make dates repeatable.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint UtcNow();
    /// Makes UtcNow answer `now` until cleared with std::nullopt.
    static void SetFixed(std::optional<TimePoint> now);
    static void Advance(std::chrono::seconds by);
};

}  // namespace Engine
