#pragma once
#include <algorithm>

#include "platform/engine/Screen.h"

namespace Engine {

/// The largest centred 9:16 rectangle of the screen, in screen pixels (origin
/// bottom-left): the area the game and its interface are laid out for. A taller or
/// wider window shows more of the world around it.
struct SafeArea {
    float x, y, width, height;

    static SafeArea Current() {
        const float w = float(std::max(Screen::Width(), 1)), h = float(std::max(Screen::Height(), 1));
        const float width = std::min(w, h * 9 / 16), height = std::min(h, w * 16 / 9);
        return {(w - width) / 2, (h - height) / 2, width, height};
    }
};

}  // namespace Engine
