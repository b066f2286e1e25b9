/*
 * Builds a picture's key from a hash of the file's bytes, the width asked for and a version
 * number, so that a change in the rasteriser leads to a new entry name.
 */
#include <SDL_image.h>

#include <cstdio>

#include "platform/sdl/PictureCache.h"

namespace Engine {
namespace {

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    // Without the cast, a signed char from 0x80 up would flip the upper bits as well.
    for (const char c : bytes) hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
    return hash;
}

// Raised whenever the pixels made of a file change for the same SDL_image.
constexpr std::uint32_t kOwnVersion = 2;

std::uint32_t RasteriserVersion() {
    const SDL_version* image = IMG_Linked_Version();
    // With SDL_image 2.6.3 this gives 0x02020603.
    return (kOwnVersion << 24) | (std::uint32_t(image->major) << 16) | (std::uint32_t(image->minor) << 8) |
           image->patch;
}

}  // namespace

PictureKey PictureKey::Of(std::string_view bytes, int width) { return {Fnv1a(bytes), width, RasteriserVersion()}; }

std::string PictureKey::Name() const {
    // At most 16 + 1 + 11 + 1 + 8 = 37 characters and the terminator.
    char name[48];
    std::snprintf(name, sizeof name, "%016llx-%d-%08x", static_cast<unsigned long long>(content), width, rasteriser);
    return name;
}

}  // namespace Engine
