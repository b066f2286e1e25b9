/*
 * Gives buttons their pressed look and click sound. Each frame a button checks whether the held
 * pointer is over it, and Show redraws only when the answer changes. Clicks go to the ClickSound
 * enabled last, which obeys the sounds setting.
 */
#include "shell/ButtonFeedback.h"

#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "shell/GameSettings.h"

namespace {

// What the held pointer is over, looked up once a frame for every button.
const Engine::GameObject* HeldObject() {
    // Starts at the largest value, which no real frame count reaches, so the first call does the
    // lookup.
    static std::uint64_t frame = ~std::uint64_t(0);
    static const Engine::GameObject* held = nullptr;
    if (frame == Engine::Time::FrameCount()) return held;
    frame = Engine::Time::FrameCount();
    held = nullptr;
    if (Engine::Input::TouchCount() > 0)
        held = Engine::EventSystem::Instance().HitTest(Engine::Input::GetTouch(0).position);
    else if (Engine::Input::GetMouseButton(0))
        held = Engine::EventSystem::Instance().HitTest(Engine::Input::MousePosition());
    return held;
}

}  // namespace

void ClickSound::Play() {
    if (!m_player || !GameSettings::Instance()->SoundsEnabled.Get()) return;
    m_player->SetClip(m_click);
    m_player->Play();
}

void ClickSound::OnDisable() {
    // Another ClickSound may have been enabled since; clearing only its own entry keeps that one
    // registered.
    if (s_current == this) s_current = nullptr;
}

void ButtonFeedback::Update() { Show(HeldDown()); }

void ButtonFeedback::OnPointerClick() {
    const auto* button = GetGameObject()->GetComponent<Engine::Button>();
    if (button && !button->Interactable()) return;
    if (ClickSound* sound = ClickSound::Current()) sound->Play();
}

bool ButtonFeedback::HeldDown() const {
    const auto* button = GetGameObject()->GetComponent<Engine::Button>();
    if (button && !button->Interactable()) return false;
    // The hit may be a label or icon inside the button, so the search climbs through the parents.
    for (const Engine::GameObject* o = HeldObject(); o; o = o->Parent())
        if (o == GetGameObject()) return true;
    return false;
}

void ButtonFeedback::Show(bool pressed) {
    // Without this check a second held frame would take the shrunken scale as the rest scale and
    // shrink it again: 1, 0.94, 0.8836.
    if (pressed == m_pressed) return;
    m_pressed = pressed;
    Engine::GameObject* object = GetGameObject();
    auto* image = object->GetComponent<Engine::Image>();
    if (pressed) {
        // Rest values are taken at each press, so release brings back whatever scale and colour
        // the button had just before.
        m_restScale = object->LocalScale();
        if (image) m_restColor = image->GetColor();
        object->SetLocalScale({m_restScale.x * PRESSED_SCALE, m_restScale.y * PRESSED_SCALE});
        if (image)
            image->SetColor({m_restColor.r * PRESSED_SHADE, m_restColor.g * PRESSED_SHADE,
                             m_restColor.b * PRESSED_SHADE, m_restColor.a});
        return;
    }
    object->SetLocalScale(m_restScale);
    if (image) image->SetColor(m_restColor);
}
