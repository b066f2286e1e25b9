/*
 * While enabled, vibrates once for each booked touch, with a pattern chosen by its judgement,
 * provided the settings exist and have sounds switched on.
 */
#include "gameplay/TouchHaptics.h"

#include "gameplay/JuggleController.h"
#include "platform/services/Device.h"
#include "shell/GameSettings.h"

void TouchHaptics::OnEnable() {
    if (m_juggle) m_bookedToken = m_juggle->onTouchBooked.Subscribe(&TouchHaptics::Booked);
}

void TouchHaptics::OnDisable() {
    if (m_juggle) m_juggle->onTouchBooked.Unsubscribe(m_bookedToken);
}

void TouchHaptics::Booked(const TouchTiming& touch) {
    GameSettings* settings = GameSettings::Instance();
    if (!settings || !settings->SoundsEnabled.Get()) return;
    Engine::Device::Vibrate(touch.judgement == ScoreType::Perfect ? PERFECT_PATTERN : TOUCH_PATTERN);
}
