#pragma once
#include "platform/engine/Math.h"

namespace UiKit {

using Engine::Vec2;

/// Anchors, by name, inside a parent rectangle.
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f};
inline constexpr Vec2 kRight{1.0f, 0.5f};
inline constexpr Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};
inline constexpr Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vec2 kBottomRight{1.0f, 0.0f};

/// Where an element sits: its centre at `anchor` of the parent's rectangle moved by
/// `position`, `size` wide and high.
struct Place {
    Vec2 anchor = kCenter;
    Vec2 position{};
    Vec2 size{100, 100};
};

/// Rows one under another, `pitch` apart, the first at `first`.
struct Stack {
    Place first;
    float pitch = 0;
    /// The place of row `index` (0 is the first).
    Place Row(int index) const;
};

}  // namespace UiKit
