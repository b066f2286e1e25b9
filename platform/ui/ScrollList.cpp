/*
 * Turns wheel and drag input into the vertical anchored position of a content object. Update
 * gathers the input and calls ScrollBy, which converts canvas units to a fraction and passes it to
 * SetPosition, where clamping takes place. No offset is stored here: Position reads it back from
 * the content's RectTransform, so it relies on the top anchor and pivot that SetPosition applies.
 */
#include "platform/ui/ScrollList.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {
constexpr float kWheelStep = 120;  // canvas units per wheel notch

Vec2 PointerPosition() {
    const InputFrame& in = Input::Raw();
    return in.touches.empty() ? in.mousePosition : in.touches.front().position;
}
}  // namespace

// Content 1500 high in a viewport 600 high can travel 900. Content that fits gives 0, so callers
// test for that before dividing.
float ScrollList::MaxOffset() const {
    const auto* view = GetGameObject()->GetComponent<RectTransform>();
    const auto* content = m_content ? m_content->GetComponent<RectTransform>() : nullptr;
    if (!view || !content) return 0;
    return std::max(0.0f, content->SizeDelta().y - view->CanvasRect().height);
}

float ScrollList::Position() const {
    const float max = MaxOffset();
    const auto* content = m_content ? m_content->GetComponent<RectTransform>() : nullptr;
    return max > 0 && content ? content->AnchoredPosition().y / max : 0;
}

void ScrollList::SetPosition(float normalized) {
    auto* content = m_content ? m_content->GetComponent<RectTransform>() : nullptr;
    if (!content) return;
    // Content hangs from the viewport's top edge; moving it up shows lower rows.
    content->SetAnchor({0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, std::clamp(normalized, 0.0f, 1.0f) * MaxOffset()});
}

void ScrollList::ScrollBy(float units) {
    const float max = MaxOffset();
    if (max <= 0) return SetPosition(0);
    // With a range of 900, 90 units add 0.1; any overshoot is clamped by SetPosition.
    SetPosition(Position() + units / max);
}

void ScrollList::Update() {
    const auto* view = GetGameObject()->GetComponent<RectTransform>();
    if (!view || !m_content) return;
    const InputFrame& in = Input::Raw();
    const Vec2 pointer = PointerPosition();
    const bool inside = view->ScreenRect().Contains(pointer);
    // The sign is flipped, so a positive wheel value moves back toward the top.
    if (inside && in.wheel != 0) ScrollBy(-in.wheel * kWheelStep);
    const bool pressed = in.mouseDown || (!in.touches.empty() && in.touches.front().phase == TouchPhase::Began);
    const bool held = in.mouseHeld || (!in.touches.empty() && in.touches.front().phase != TouchPhase::Ended);
    if (pressed && inside) {
        m_dragging = true;
        m_lastPointerY = pointer.y;
    } else if (m_dragging && held) {
        // `inside` matters only for the press, so a drag goes on when the pointer leaves the
        // viewport.
        ScrollBy((pointer.y - m_lastPointerY) / Canvas::ScaleFactor());
        m_lastPointerY = pointer.y;
    } else {
        m_dragging = false;
    }
}

}  // namespace Engine
