#include "platform/engine/Random.h"

#include <random>

#include "platform/engine/Runtime.h"

namespace Engine {
namespace {
std::mt19937& Generator() { return Runtime::Current().RandomSource(); }
}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends: Range(0, 3) asks for 0 to 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Range(float min, float max) {
    // Dividing by the generator's maximum makes both ends reachable.
    const double u = double(Generator()()) / double(std::mt19937::max());
    return float(min + (max - min) * u);
}

}  // namespace Engine
