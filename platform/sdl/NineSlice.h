#pragma once
#include <SDL.h>

#include <optional>
#include <string>

namespace Engine {

/// Borders of a picture that keep their size when it is drawn bigger or smaller, in
/// the picture's own pixels; what lies between them is stretched.
struct SliceMargins {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// The margins of the UI art drawn at many sizes (panels, buttons, slider bars);
/// none for pictures that are only ever scaled whole.
std::optional<SliceMargins> SliceMarginsOf(const std::string& file);

/// `source` (rasterised `scale` times its own size) laid out at `width` x `height`:
/// corners copied as they are, edges and middle stretched. Corners shrink together
/// when they would not fit. Null when out of memory.
SDL_Surface* ComposeNineSlice(SDL_Surface* source, const SliceMargins& margins, float scale, int width, int height);

}  // namespace Engine
