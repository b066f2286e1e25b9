#pragma once
#include "platform/engine/Math.h"

namespace Engine {

/// The game view in the window: the whole drawable area (the 9:16 safe area inside it
/// is the engine's SafeArea). The drawable area is in pixels with y down; events arrive
/// in window coordinates, which differ from pixels on high-density screens.
struct Letterbox {
    int x = 0, y = 0, width = 540, height = 960;  // the view, drawable pixels
    int windowWidth = 540, windowHeight = 960;    // window coordinates
    float pixelsPerPoint = 1;

    /// The view of a drawable area of this size.
    static Letterbox Fit(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);

    /// A window coordinate as a game-view pixel (origin bottom-left, y up).
    Vec2 FromWindow(float windowX, float windowY) const;
    /// A touch position (0 to 1 across the window) as a game-view pixel.
    Vec2 FromNormalized(float nx, float ny) const;
    /// Whether a game-view pixel lies inside the view.
    bool Contains(Vec2 viewPoint) const {
        return viewPoint.x >= 0 && viewPoint.y >= 0 && viewPoint.x < float(width) && viewPoint.y < float(height);
    }
};

}  // namespace Engine
