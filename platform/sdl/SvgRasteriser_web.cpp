#include <emscripten.h>

#include <cmath>
#include <cstdio>

#include "platform/sdl/SvgRaster.h"
#include "platform/sdl/SvgRasteriser.h"
#include "platform/sdl/SvgSize.h"

namespace Engine {
namespace {

// Raised whenever the pixels the browser makes of a file change for the same browser.
constexpr std::uint32_t kOwnVersion = 2;

}  // namespace

// The browser's own decoder: its version is the browser's (the page hashes its name).
std::uint32_t SvgRasteriserVersion() {
    // clang-format off
    static const std::uint32_t version =
        (kOwnVersion << 24) | (std::uint32_t(EM_ASM_INT({ return Module.pelotrixPictures.version; })) & 0xffffff);
    // clang-format on
    return version;
}

// Drawn by the page at the size SDL_image would make (same arithmetic), into a surface
// of the canvas's byte order. A picture whose file the page has not decoded ahead
// (asked for outside a scene's load) is made by SDL_image.
SDL_Surface* RasteriseSvg(std::string_view bytes, std::uint64_t content, int width, bool& keyed) {
    keyed = false;
    const auto declared = ReadSvgSize(bytes);
    if (!declared || declared->x <= 0 || declared->y <= 0) return RasteriseSvgWithSdl(bytes, width);
    const float scale = float(width) / declared->x;
    const int w = int(std::ceil(declared->x * scale)), h = int(std::ceil(declared->y * scale));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface || surface->pitch != w * 4) {
        if (surface) SDL_FreeSurface(surface);
        return RasteriseSvgWithSdl(bytes, width);
    }
    char name[24];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(content));
    // clang-format off
    keyed = EM_ASM_INT({ return Module.pelotrixPictures.draw(UTF8ToString($0), $1, $2, $3); },
                       name, w, h, surface->pixels) != 0;
    // clang-format on
    if (!keyed) {
        SDL_FreeSurface(surface);
        return RasteriseSvgWithSdl(bytes, width);
    }
    return ToArgb(surface);
}

}  // namespace Engine
