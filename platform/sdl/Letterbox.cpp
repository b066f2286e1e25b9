#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Letterbox Letterbox::Fit(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    Letterbox box;
    const int w = std::max(drawableWidth, 1), h = std::max(drawableHeight, 1);
    // Wider than 9:16: bars left and right; taller: bars above and below.
    if (w * 16 > h * 9) {
        box.height = h;
        box.width = std::max(1, int(std::lround(h * 9.0 / 16.0)));
    } else {
        box.width = w;
        box.height = std::max(1, int(std::lround(w * 16.0 / 9.0)));
    }
    box.x = (w - box.width) / 2;
    box.y = (h - box.height) / 2;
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
