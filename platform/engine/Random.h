#pragma once
#include <cstdint>

namespace Engine {

/// The current engine's uniform random source, shared by the game; seedable for tests and replays.
class Random {
public:
    static void Seed(std::uint32_t seed);
    /// Uniform integer in [min, max); answers min when max <= min.
    static int Range(int min, int max);
    /// Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
};

}  // namespace Engine
