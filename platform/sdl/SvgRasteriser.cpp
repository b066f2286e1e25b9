#include "platform/sdl/SvgRasteriser.h"

#include <SDL_image.h>

#include "platform/sdl/SvgRaster.h"

namespace Engine {
namespace {
// Raised whenever the pixels made of a file change for the same SDL_image.
constexpr std::uint32_t kOwnVersion = 2;
}  // namespace

std::uint32_t SvgRasteriserVersion() {
    const SDL_version* image = IMG_Linked_Version();
    return (kOwnVersion << 24) | (std::uint32_t(image->major) << 16) | (std::uint32_t(image->minor) << 8) |
           image->patch;
}

SDL_Surface* RasteriseSvg(std::string_view bytes, std::uint64_t, int width, bool& keyed) {
    keyed = true;
    return RasteriseSvgWithSdl(bytes, width);
}

}  // namespace Engine
