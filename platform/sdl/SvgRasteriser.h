#pragma once
#include <SDL.h>

#include <cstdint>
#include <string_view>

namespace Engine {

/// The version of what rasterises SVG pictures in this build, a part of their PictureKey.
std::uint32_t SvgRasteriserVersion();

/// The SVG picture of `bytes` (whose content hash is `content`), `width` pixels wide,
/// ARGB8888; null when it cannot be read. `keyed` tells whether the rasteriser that
/// SvgRasteriserVersion names made it: in the browser, a picture its decoder has not
/// read ahead is drawn by SDL_image instead.
SDL_Surface* RasteriseSvg(std::string_view bytes, std::uint64_t content, int width, bool& keyed);

}  // namespace Engine
