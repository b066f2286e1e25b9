/*
 * Turns SVG bytes into an ARGB8888 surface through SDL_image, passing the loader's result, null
 * included, to a converter that owns its input.
 */
#include "platform/sdl/SvgRaster.h"

#include <SDL_image.h>

namespace Engine {

SDL_Surface* ToArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The source goes even when the conversion failed, so the caller is left with one surface or
    // null.
    SDL_FreeSurface(surface);
    return argb;
}

// Width alone: the height follows the picture's aspect.
SDL_Surface* RasteriseSvgWithSdl(std::string_view bytes, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    return ToArgb(surface);
}

}  // namespace Engine
