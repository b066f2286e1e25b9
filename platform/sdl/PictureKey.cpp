#include <cstdio>

#include "platform/sdl/PictureCache.h"
#include "platform/sdl/SvgRasteriser.h"

namespace Engine {
namespace {

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
    return hash;
}

}  // namespace

PictureKey PictureKey::Of(std::string_view bytes, int width) { return {Fnv1a(bytes), width, SvgRasteriserVersion()}; }

std::string PictureKey::Name() const {
    char name[48];
    std::snprintf(name, sizeof name, "%016llx-%d-%08x", static_cast<unsigned long long>(content), width, rasteriser);
    return name;
}

}  // namespace Engine
