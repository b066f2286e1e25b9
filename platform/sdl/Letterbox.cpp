#include "platform/sdl/Letterbox.h"

#include <algorithm>

namespace Engine {

Letterbox Letterbox::Fit(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    Letterbox box;
    const int w = std::max(drawableWidth, 1), h = std::max(drawableHeight, 1);
    // No bars: the view is the whole drawable; the game keeps to its 9:16 safe area
    // inside it and the world shows on around it.
    box.width = w;
    box.height = h;
    box.windowWidth = std::max(windowWidth, 1);
    box.windowHeight = std::max(windowHeight, 1);
    box.pixelsPerPoint = float(w) / float(box.windowWidth);
    return box;
}

Vec2 Letterbox::FromWindow(float windowX, float windowY) const {
    const float px = windowX * pixelsPerPoint - float(x);
    const float py = windowY * pixelsPerPoint - float(y);
    return {px, float(height) - py};
}

Vec2 Letterbox::FromNormalized(float nx, float ny) const {
    return FromWindow(nx * float(windowWidth), ny * float(windowHeight));
}

}  // namespace Engine
