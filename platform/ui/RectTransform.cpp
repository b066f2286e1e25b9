/*
 * Computes where a UI element lies, in canvas units and in screen pixels. CanvasRect asks
 * ParentRect, which calls CanvasRect on the parent, so each query walks up the tree and nothing is
 * cached.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/SafeArea.h"
#include "platform/ui/Canvas.h"

namespace Engine {
namespace {
// The recursion ends at an object with no parent, or whose parent lacks a RectTransform; the full
// reference canvas then serves as the parent.
Rect ParentRect(const GameObject* object) {
    if (const GameObject* parent = object->Parent())
        if (const auto* rect = parent->GetComponent<RectTransform>()) return rect->CanvasRect();
    return {0, 0, Canvas::ReferenceWidth(), Canvas::ReferenceHeight()};
}
}  // namespace

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    m_anchor = anchor;
    m_anchoredPosition = position;
    m_size = size;
    m_pivot = pivot;
    m_stretch = false;
}

Rect RectTransform::CanvasRect() const {
    const Rect parent = ParentRect(GetGameObject());
    if (m_stretch)
        return {parent.x + m_inset, parent.y + m_inset, parent.width - 2 * m_inset, parent.height - 2 * m_inset};
    // In a 1080 wide parent at x 0, anchor 0.5 and position 0 put the pivot at 540; a width of 100
    // with pivot 0.5 then starts at 490.
    const float pivotX = parent.x + parent.width * m_anchor.x + m_anchoredPosition.x;
    const float pivotY = parent.y + parent.height * m_anchor.y + m_anchoredPosition.y;
    return {pivotX - m_pivot.x * m_size.x, pivotY - m_pivot.y * m_size.y, m_size.x, m_size.y};
}

Rect RectTransform::ScreenRect() const {
    if (m_bleed) return {0, 0, float(Screen::Width()), float(Screen::Height())};
    const Rect r = CanvasRect();
    const float s = Canvas::ScaleFactor();
    const SafeArea safe = SafeArea::Current();
    return {safe.x + r.x * s, safe.y + r.y * s, r.width * s, r.height * s};
}

// Reverses ScreenRect's mapping, then subtracts the anchor point. Stretch must go off because a
// stretched element ignores its anchored position.
void RectTransform::SetScreenPosition(Vec2 screenPoint) {
    const Rect parent = ParentRect(GetGameObject());
    const float s = Canvas::ScaleFactor();
    const SafeArea safe = SafeArea::Current();
    m_stretch = false;
    m_anchoredPosition = {(screenPoint.x - safe.x) / s - (parent.x + parent.width * m_anchor.x),
                          (screenPoint.y - safe.y) / s - (parent.y + parent.height * m_anchor.y)};
}

}  // namespace Engine
