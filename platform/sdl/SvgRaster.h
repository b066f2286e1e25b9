#pragma once
#include <SDL.h>

#include <string_view>

namespace Engine {

/// The SVG picture of `bytes` as SDL_image draws it, `width` pixels wide (its height
/// follows its aspect), ARGB8888; null when it cannot be read.
SDL_Surface* RasteriseSvgWithSdl(std::string_view bytes, int width);

/// The same picture in ARGB8888, the software renderer's own format (copying any other
/// converts every pixel every frame); takes the surface.
SDL_Surface* ToArgb(SDL_Surface* surface);

}  // namespace Engine
