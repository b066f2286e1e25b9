/*
 * Finds the smallest box holding the pixels with non-zero alpha, scanning rows first and then
 * columns only between the rows kept, and copies that box, slightly widened, into a smaller
 * surface. The Cut filled on the way remembers the box and the whole size. Within later uses it to
 * place the smaller picture where it would have appeared inside the whole one.
 */
#include "platform/sdl/Trim.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

bool Drawn(const SDL_Surface* surface, int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    // Alpha is the top byte of an ARGB8888 value, so 0x01000000 counts as drawn and 0x00ffffff
    // does not.
    return (row[x] >> 24) != 0;
}

bool RowDrawn(const SDL_Surface* surface, int y) {
    for (int x = 0; x < surface->w; ++x)
        if (Drawn(surface, x, y)) return true;
    return false;
}

bool ColumnDrawn(const SDL_Surface* surface, int x, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        if (Drawn(surface, x, y)) return true;
    return false;
}

}  // namespace

Rect Cut::Within(const Rect& whole, bool flipX, bool flipY) const {
    if (wholeWidth <= 0 || wholeHeight <= 0) return whole;
    const float sx = whole.width / float(wholeWidth), sy = whole.height / float(wholeHeight);
    // Mirrored, the right margin becomes the left one: a whole width of 100 with left 10 and width
    // 30 gives 100 - 10 - 30 = 60.
    const int fromLeft = flipX ? wholeWidth - left - width : left;
    // The picture's rows run down, the view's y up.
    const int fromBottom = flipY ? top : wholeHeight - top - height;
    return {whole.x + float(fromLeft) * sx, whole.y + float(fromBottom) * sy, float(width) * sx, float(height) * sy};
}

SDL_Surface* TrimTransparentMargins(SDL_Surface* surface, Cut& cut) {
    // Describes the uncut picture, and so stays right on the paths below that return `surface`
    // itself.
    cut = {0, 0, surface->w, surface->h, surface->w, surface->h};
    SDL_LockSurface(surface);
    int top = 0, bottom = surface->h;
    while (top < bottom && !RowDrawn(surface, top)) ++top;
    while (bottom > top && !RowDrawn(surface, bottom - 1)) --bottom;
    int left = 0, right = surface->w;
    while (left < right && !ColumnDrawn(surface, left, top, bottom)) ++left;
    while (right > left && !ColumnDrawn(surface, right - 1, top, bottom)) --right;
    SDL_UnlockSurface(surface);
    // No row was drawn, so the top-left pixel, itself transparent, stands for the picture and the
    // box is not left with zero size.
    if (top == bottom) {
        left = top = 0;
        right = bottom = 1;
    } else {
        // One transparent pixel kept around: scaled, the edge blends as the whole picture's does.
        left = std::max(0, left - 1);
        top = std::max(0, top - 1);
        right = std::min(surface->w, right + 1);
        bottom = std::min(surface->h, bottom + 1);
    }
    if (left == 0 && top == 0 && right == surface->w && bottom == surface->h) return surface;
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!drawn) return surface;
    for (int y = top; y < bottom; ++y)
        std::memcpy(static_cast<Uint8*>(drawn->pixels) + (y - top) * drawn->pitch,
                    static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + left * 4,
                    std::size_t(right - left) * 4);
    SDL_FreeSurface(surface);
    cut = {left, top, right - left, bottom - top, cut.wholeWidth, cut.wholeHeight};
    return drawn;
}

}  // namespace Engine
