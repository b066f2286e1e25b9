#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

/// The scene's click sound, on a source of its own so it never cuts the game's effects;
/// silent when sounds are off.
class ClickSound : public Engine::Component {
public:
    Engine::AudioSource* m_player = nullptr;
    Engine::AudioClip m_click;

    static ClickSound* Current() { return s_current; }
    void Play();

    void OnEnable() override { s_current = this; }
    void OnDisable() override;

private:
    static inline ClickSound* s_current = nullptr;
};

/// On a button: while the pointer holds it down the button is drawn darker and a little
/// smaller; a click is heard.
class ButtonFeedback : public Engine::Component {
public:
    static constexpr float PRESSED_SCALE = 0.94f;
    static constexpr float PRESSED_SHADE = 0.78f;

    void Update() override;
    void OnDisable() override { Show(false); }
    void OnPointerClick() override;

private:
    bool HeldDown() const;
    void Show(bool pressed);

    bool m_pressed = false;
    Engine::Vec2 m_restScale{1, 1};
    Engine::Color m_restColor = Engine::Color::White();
};
