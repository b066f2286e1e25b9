/*
 * Counts a move's taps down, refreshing picture and caption after each one but the last. The last
 * tap is scored by the ball's distance at that moment, then reported to the sensor as a success.
 * Activate must run first, because a count of zero ignores touches.
 */
#include "gameplay/ControlMultiTap.h"

#include "framework/LocalizationManager.h"
#include "gameplay/JuggleController.h"
#include "gameplay/Round.h"
#include "gameplay/SensorController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void ControlMultiTap::Activate() {
    m_tapsRemaining = m_tapsRequired;
    RefreshView();
}

void ControlMultiTap::OnTouchBegan() {
    // Also keeps the unsigned count from wrapping below zero.
    if (m_tapsRemaining == 0) return;
    --m_tapsRemaining;
    if (m_tapsRemaining > 0) {
        RefreshView();
        m_sensorController->TapProgress();
        return;
    }
    JuggleController* juggle = JuggleController::Instance();
    if (!juggle) return;
    const float distance =
        Engine::Distance(juggle->BallPosition().XY(), m_sensorController->GetGameObject()->Position().XY());
    juggle->IncreaseScore(Round::GetScoreType(distance));
    m_sensorController->TapSuccess();
}

std::string ControlMultiTap::DisplayText() const {
    // With 2 taps left, "Tap {0}" becomes "Tap 2"; text without the placeholder is shown
    // unchanged.
    std::string text = Zarvo::LocalizationManager::GetLocalizedValue("GESTURE_TAPS");
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(m_tapsRemaining));
    return text;
}

// Counts other than 2 and 3 show the single-tap picture.
void ControlMultiTap::RefreshView() {
    if (m_sensorSprite) {
        if (m_tapsRemaining == 3) m_sensorSprite->SetSprite(m_spriteTapx3);
        else if (m_tapsRemaining == 2) m_sensorSprite->SetSprite(m_spriteTapx2);
        else m_sensorSprite->SetSprite(m_spriteTapx1);
    }
    JuggleController* juggle = JuggleController::Instance();
    if (juggle && juggle->m_gestureTextTmp) juggle->m_gestureTextTmp->SetText(DisplayText());
}
