#pragma once
#include <SDL.h>

#include "platform/ui/RectTransform.h"

namespace Engine {

/// Where the drawn part of a picture lies in the whole picture, in pixels from its
/// top-left corner; the whole picture's size beside it.
struct Cut {
    int left = 0, top = 0, width = 0, height = 0;
    int wholeWidth = 0, wholeHeight = 0;

    /// Where the drawn part lands when the whole picture fills `whole` (view pixels,
    /// y up), mirrored as the picture is.
    Rect Within(const Rect& whole, bool flipX, bool flipY) const;
};

/// The ARGB8888 `surface` cut to the box around its pixels that are not fully
/// transparent, with a transparent pixel around (a fully transparent one to one
/// pixel); takes the surface. Its texture takes no memory for the margins.
SDL_Surface* TrimTransparentMargins(SDL_Surface* surface, Cut& cut);

}  // namespace Engine
