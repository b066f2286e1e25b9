/*
 * Plays the game-over screen from one age counter that starts when the panel is first seen active.
 * Update passes that age to the steps in turn: the arrival takes 0.3 s, the score count runs until
 * 1.2 s, and the badges pulse from then on. The presenting flag is never cleared, so one presenter
 * plays this once. Begin leaves the new-best flag alone, so a toast received before the panel came
 * up still counts.
 */
#include "gameplay/GameOverPresenter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/GameState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ChallengeManager.h"
#include "progression/ToastNotificationManager.h"

namespace {

// Fast at first, then slowing: halfway through the time, 1 - 0.5 cubed gives 0.875 of the way. The
// clamp holds the result at 1 after the end, so callers can keep passing a growing time.
float EaseOut(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

// A beat: quick swell, slow settle, again and again.
float Pulse(float age, float period) {
    // The swell is zero at both ends of a period, so the beat repeats without a jump; at the
    // middle the scale is 1 + 0.12 * 0.5 = 1.06.
    const float t = std::fmod(age, period) / period;
    return 1 + 0.12f * std::sin(t * 3.14159265f) * (1 - t);
}

}  // namespace

void GameOverPresenter::OnEnable() {
    m_toastToken =
        Zarvo::ToastNotificationManager::onToastNotification.Subscribe([this](const Zarvo::ToastNotification& toast) {
            if (toast.m_type == Zarvo::ToastNotificationType::Highscore) m_newBest = true;
        });
}

// The subscribed lambda holds this object's pointer, so it must not stay subscribed after the
// presenter is gone.
void GameOverPresenter::OnDisable() { Zarvo::ToastNotificationManager::onToastNotification.Unsubscribe(m_toastToken); }

void GameOverPresenter::Update() {
    if (!m_panel || !m_panel->ActiveSelf()) return;
    if (!m_presenting) Begin();
    m_age += Engine::Time::DeltaTime();
    Arrive(m_age / ARRIVAL_SECONDS);
    CountUp((m_age - ARRIVAL_SECONDS) / COUNT_SECONDS);
    Celebrate(m_age - ARRIVAL_SECONDS - COUNT_SECONDS);
    ShowCurrentChallenge();
}

void GameOverPresenter::Begin() {
    m_presenting = true;
    m_age = 0;
    // The final score is read back from the label's text, so the label must be filled before the
    // panel is activated, as GameState::GameOver does. Text that doesn't start with a number
    // counts as 0.
    if (Engine::Text* score = ScoreLabel()) m_finalScore = std::strtoul(score->GetText().c_str(), nullptr, 10);
    if (m_newBestBadge) m_newBestBadge->SetActive(false);
    if (m_medalWonBadge) m_medalWonBadge->SetActive(false);
}

void GameOverPresenter::Arrive(float t) {
    const float eased = EaseOut(t);
    if (m_backdrop) {
        Engine::Color color = m_backdrop->GetColor();
        color.a = m_backdropAlpha * eased;
        m_backdrop->SetColor(color);
    }
    if (auto* rect = m_content ? m_content->GetComponent<Engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition({0, -SLIDE_DISTANCE * (1 - eased)});
}

// The real label keeps the score throughout; the counting one is drawn in its place.
void GameOverPresenter::CountUp(float t) {
    Engine::Text* score = ScoreLabel();
    if (!score || !m_countingScore) return;
    const bool counting = t < 1;
    score->SetEnabled(!counting);
    m_countingScore->GetGameObject()->SetActive(counting);
    // While the contents still slide in, the time is negative and 0 is shown. A score of 50 reads
    // 43 halfway through the count, from 50 * 0.875 rounded down.
    const float shown = std::floor(float(m_finalScore) * EaseOut(std::max(t, 0.0f)));
    m_countingScore->SetText(std::to_string(static_cast<unsigned long>(shown)));
}

void GameOverPresenter::Celebrate(float age) {
    if (age < 0) return;
    const float beat = Pulse(age, PULSE_SECONDS);
    // Checked each frame rather than once, so a high-score toast that comes late still brings up
    // the badge.
    if (m_newBestBadge && m_newBest) {
        m_newBestBadge->SetActive(true);
        m_newBestBadge->SetLocalScale({beat, beat});
    }
    const bool medalWon = m_gameState && m_gameState->CompletedAchievement;
    if (m_medalWonBadge && medalWon) {
        m_medalWonBadge->SetActive(true);
        m_medalWonBadge->SetLocalScale({beat, beat});
        if (m_currentMedal) m_currentMedal->SetLocalScale({beat, beat});
    }
}

void GameOverPresenter::ShowCurrentChallenge() {
    if (!m_currentChallengeText) return;
    auto* challenges = Zarvo::ChallengeManager::Instance();
    const Zarvo::Challenge* current = challenges ? challenges->GetCurrentChallenge() : nullptr;
    // Looked up anew each frame, so the caption and the button follow when the current challenge
    // changes or runs out.
    m_currentChallengeText->GetGameObject()->SetActive(current != nullptr);
    if (m_skipButton) m_skipButton->SetInteractable(current != nullptr);
    if (current) m_currentChallengeText->SetText(current->Name());
}

Engine::Text* GameOverPresenter::ScoreLabel() const { return m_gameState ? m_gameState->m_gameOverScore : nullptr; }
