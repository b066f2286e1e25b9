/*
 * Turns clicks and value changes into events and into what the controls show. Toggle sends each
 * state change through SetIsOnWithoutNotify, which also refreshes its graphics.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void Button::OnPointerClick() {
    if (m_interactable) m_onClick.Raise();
}

// Listeners run last, so they already see the new state and graphics; an unchanged value raises
// nothing.
void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    SetIsOnWithoutNotify(on);
    m_onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowState();
}

void Toggle::SetGraphics(GameObject* onGraphic, GameObject* offGraphic) {
    m_onGraphic.Reset(onGraphic);
    m_offGraphic.Reset(offGraphic);
    ShowState();
}

void Toggle::ShowState() {
    if (m_onGraphic) m_onGraphic->SetActive(m_isOn);
    if (m_offGraphic) m_offGraphic->SetActive(!m_isOn);
}

void Toggle::OnPointerClick() {
    if (m_interactable) SetIsOn(!m_isOn);
}

// The fill is resized only during this call. With a value of 0.25 and an own width of 400 units it
// becomes 100 wide, its left edge pinned by the anchor and pivot.
void Slider::SetValue(float v) {
    m_value = std::clamp(v, 0.0f, 1.0f);
    if (!m_fill) return;
    auto* fill = m_fill->GetComponent<RectTransform>();
    const auto* own = GetGameObject()->GetComponent<RectTransform>();
    if (!fill || !own) return;
    const Rect r = own->CanvasRect();
    const Vec2 size{r.width, r.height};
    fill->Place({0, 0.5f}, {0, 0}, {size.x * m_value, size.y}, {0, 0.5f});
}

}  // namespace Engine
