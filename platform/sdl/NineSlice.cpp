/*
 * Stretches interface pictures to a target size without distorting their corners. SliceMarginsOf
 * looks up the fixed borders of a picture by file name, and ComposeNineSlice cuts source and
 * target into matching 3 x 3 grids and copies cell by cell. Corners keep their size while there is
 * room, edges stretch along one axis and the centre along both.
 */
#include "platform/sdl/NineSlice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

struct Entry {
    const char* suffix;
    SliceMargins margins;
};

// Outside the rounded corners (and their stroke) of each picture.
constexpr SliceMargins kButton{76, 76, 72, 72};
constexpr std::array kTable{
    Entry{"images/ui/panel.svg", {64, 64, 64, 64}},   Entry{"images/ui/panel_small.svg", {56, 56, 56, 56}},
    Entry{"images/ui/button_blue.svg", kButton},      Entry{"images/ui/button_green.svg", kButton},
    Entry{"images/ui/button_grey.svg", kButton},      Entry{"images/ui/button_orange.svg", kButton},
    Entry{"images/ui/slider_bg.svg", {30, 30, 0, 0}}, Entry{"images/ui/slider_fill.svg", {30, 30, 0, 0}},
};

// Matching the end of the path makes the lookup independent of the leading directory. The size
// check comes first because the subtraction would wrap around for shorter strings.
bool EndsWith(const std::string& s, const char* suffix) {
    const std::size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Splits `total` target pixels into a kept start, a stretched middle and a kept end.
std::array<int, 4> Cuts(int total, float start, float end) {
    // When the borders do not fit, both shrink by the same factor: 100 pixels with borders of 76
    // and 76 give 50 and 50, with no middle. The lower bound avoids dividing by zero when both
    // borders are zero, and the max below keeps rounding from making the cuts cross.
    const float fit = std::min(1.0f, float(total) / std::max(start + end, 1e-3f));
    const int a = int(std::lround(start * fit)), b = std::max(a, total - int(std::lround(end * fit)));
    return {0, a, b, total};
}

}  // namespace

std::optional<SliceMargins> SliceMarginsOf(const std::string& file) {
    for (const Entry& e : kTable)
        if (EndsWith(file, e.suffix)) return e.margins;
    return std::nullopt;
}

SDL_Surface* ComposeNineSlice(SDL_Surface* source, const SliceMargins& m, float scale, int width, int height) {
    // The output takes the source's pixel format because SDL's soft stretch needs both surfaces to
    // match. The caller owns the returned surface, and gets null if creation fails.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    // Margins are multiplied by the scale to get source pixels, and the target cuts use the same
    // scale, so unshrunk corners match in size.
    const std::array<int, 4> from[2] = {
        {0, int(std::lround(m.left * scale)), source->w - int(std::lround(m.right * scale)), source->w},
        {0, int(std::lround(m.top * scale)), source->h - int(std::lround(m.bottom * scale)), source->h}};
    const std::array<int, 4> to[2] = {Cuts(width, m.left * scale, m.right * scale),
                                      Cuts(height, m.top * scale, m.bottom * scale)};
    // Copies alpha as it is instead of blending onto the cleared output. The mode stays set on the
    // source afterwards.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            SDL_Rect src{from[0][column], from[1][row], from[0][column + 1] - from[0][column],
                         from[1][row + 1] - from[1][row]};
            SDL_Rect dst{to[0][column], to[1][row], to[0][column + 1] - to[0][column], to[1][row + 1] - to[1][row]};
            // Zero margins or a target with no room for a middle produce empty cells, which have
            // nothing to copy.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            // Cells of equal size are copied pixel for pixel, which keeps corners sharp; only the
            // others are filtered.
            if (src.w == dst.w && src.h == dst.h) SDL_BlitSurface(source, &src, out, &dst);
            else SDL_SoftStretchLinear(source, &src, out, &dst);
        }
    }
    return out;
}

}  // namespace Engine
