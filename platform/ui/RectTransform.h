#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

/// An axis-aligned rectangle in canvas units (the canvas is 1080 x 1920, origin
/// bottom-left, y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
};

/// Places a UI element inside its parent's rectangle: the pivot of the element sits
/// at the parent's anchor point plus the anchored position. With stretch on, the
/// element fills its parent minus the insets instead.
class RectTransform : public Component {
public:
    Vec2 Anchor() const { return m_anchor; }
    void SetAnchor(Vec2 a) { m_anchor = a; }
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 p) { m_pivot = p; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { m_anchoredPosition = p; }
    /// Width and height in canvas units.
    Vec2 SizeDelta() const { return m_size; }
    void SetSizeDelta(Vec2 s) { m_size = s; }
    void SetStretch(bool stretch, float inset = 0) {
        m_stretch = stretch;
        m_inset = inset;
    }
    /// Drawn and hit over the whole screen, past the safe area (backdrops, dimming);
    /// its children still lay out in its canvas rectangle.
    bool Bleeds() const { return m_bleed; }
    void SetBleed(bool bleed) { m_bleed = bleed; }

    /// Convenience: anchor, pivot, position and size at once.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    /// Moves the pivot to a screen point (pixels), whatever the anchor.
    void SetScreenPosition(Vec2 screenPoint);

    /// The element's rectangle in canvas units.
    Rect CanvasRect() const;
    /// The element's rectangle in screen pixels (the canvas sits in the safe area).
    Rect ScreenRect() const;

private:
    Vec2 m_anchor{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition;
    Vec2 m_size{100, 100};
    bool m_stretch = false;
    float m_inset = 0;
    bool m_bleed = false;
};

}  // namespace Engine
