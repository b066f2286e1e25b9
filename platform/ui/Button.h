#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Engine {

class Image;

/// A clickable element: needs a RectTransform and (to catch presses) an Image on its
/// object. A non-interactable button is drawn greyed and ignores clicks.
class Button : public Component {
public:
    Event<>& OnClick() { return m_onClick; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }

    void OnPointerClick() override;

private:
    Event<> m_onClick;
    bool m_interactable = true;
};

/// An on/off switch; clicking flips it. Shows `on` or `off` child objects when set.
class Toggle : public Component {
public:
    bool IsOn() const { return m_isOn; }
    /// Changes the state and raises the change event when it differs.
    void SetIsOn(bool on);
    /// Changes the state without raising the event.
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return m_onValueChanged; }
    void SetGraphics(class GameObject* onGraphic, class GameObject* offGraphic);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }

    void OnPointerClick() override;

private:
    void ShowState();
    Event<bool> m_onValueChanged;
    bool m_isOn = true;
    bool m_interactable = true;
    Ref<GameObject> m_onGraphic;
    Ref<GameObject> m_offGraphic;
};

/// A horizontal bar from 0 to 1; the fill object's width follows the value.
class Slider : public Component {
public:
    float Value() const { return m_value; }
    void SetValue(float v);
    /// The RectTransform object stretched from the left to the value.
    void SetFill(class GameObject* fill) { m_fill.Reset(fill); }

private:
    float m_value = 0;
    Ref<GameObject> m_fill;
};

}  // namespace Engine
