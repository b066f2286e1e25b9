#include "gameplay/GameState.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>

#include "countries/Countries.h"
#include "countries/Ranking.h"
#include "framework/LocalizationManager.h"
#include "framework/SceneNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Challenge.h"
#include "progression/ChallengeManager.h"
#include "progression/Constants.h"
#include "progression/ProgressionSystem.h"
#include "progression/StatsManager.h"
#include "progression/ToastNotificationManager.h"
#include "shell/LivesManager.h"
#include "shell/SettingsController.h"

using Animation = JuggleController::ECharacterAnimationState;
using ControlType = SensorController::ControlType;
using Zarvo::Constants;
using Zarvo::LocalizationManager;

namespace {

void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void Increment(const char* statName, int by) {
    if (auto* stats = Zarvo::StatsManager::Instance()) stats->IncrementStat(statName, by);
}

// Most counts are kept twice, for the round and for the player's whole life; each pair is
// raised in the order the game has always written it.
void IncrementPair(const char* first, const char* second) {
    Increment(first, 1);
    Increment(second, 1);
}

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The medal's picture, or none with the error line when the art lacks it.
Engine::Sprite MedalSprite(const Zarvo::Challenge& medal) {
    const std::string name = LowerCase(medal.m_name);
    Engine::Sprite sprite = Engine::Resources::LoadSprite("images/medals/" + name);
    if (!sprite) Engine::Log::Error("RefreshMedalView: sprite not found " + name);
    return sprite;
}

}  // namespace

ScoreType GameState::GetScoreType(float distance) {
    if (distance < m_perfectDitance) return ScoreType::Perfect;
    if (distance < m_goodDitance) return ScoreType::Good;
    return ScoreType::Ok;
}

std::uint32_t GameState::GetScorePoints(ScoreType scoreType) {
    switch (scoreType) {
        case ScoreType::Good: return 2;
        case ScoreType::Perfect: return 3;
        default: return 1;
    }
}

void GameState::Start() {
    if (auto* lives = LivesManager::Instance()) lives->ConsumeLife();
    if (auto* countries = Countries::Instance()) countries->SelectDefaultCountry();
    SetActive(m_gameOverCountryProgressionPanel, false);
    SetActive(m_gameOverCountryLeaderboardPanel, false);
    SetActive(m_GameOverPanel, false);
}

void GameState::Update() {
    if (!m_gameOver) return;
    const bool panelShown = std::any_of(m_backKeyPanels.begin(), m_backKeyPanels.end(),
                                        [](const Engine::GameObject* p) { return p->ActiveInHierarchy(); });
    if (Engine::Input::GetKeyDown(Engine::Key::Escape) && !panelShown) LoadMainMenu();
    SetActive(m_gameOverCountryProgressionPanel, true);
    SetActive(m_gameOverCountryLeaderboardPanel, true);
}

void GameState::IncreaseScore(ScoreType _scoreType, ControlType _controlType, Animation _animationState) {
    if (auto* settings = SettingsController::Instance()) settings->UpdateMusicPlaybackState();
    ++m_juggleCount;
    const std::uint32_t points = GetScorePoints(_scoreType);
    m_score += points;
    if (auto* progression = Zarvo::ProgressionSystem::Instance()) progression->AddXP(int(points), true);
    BookStatistics(_scoreType, _controlType, _animationState);
    BookPerfectChain(_scoreType);
}

void GameState::BookStatistics(ScoreType scoreType, ControlType controlType, Animation animationState) {
    Increment(Constants::STAT_SCORE_SESSION, int(GetScorePoints(scoreType)));
    IncrementPair(Constants::STAT_KICKS_COUNT_TOTAL, Constants::STAT_KICKS_COUNT_SESSION);
    if (animationState == Animation::RightKnee || animationState == Animation::LeftKnee)
        IncrementPair(Constants::STAT_KNEE_COUNT_SESSION, Constants::STAT_KNEE_COUNT_TOTAL);
    else if (animationState == Animation::Head)
        IncrementPair(Constants::STAT_HEADER_COUNT_TOTAL, Constants::STAT_HEADER_COUNT_SESSION);
    if (controlType == ControlType::Tapx3)
        IncrementPair(Constants::STAT_TAPX3_COUNT_TOTAL, Constants::STAT_TAPX3_COUNT_SESSION);
    else if (controlType == ControlType::Tapx2)
        IncrementPair(Constants::STAT_TAPX2_COUNT_TOTAL, Constants::STAT_TAPX2_COUNT_SESSION);
    if (scoreType == ScoreType::Perfect)
        IncrementPair(Constants::STAT_PERFECTS_COUNT_TOTAL, Constants::STAT_PERFECTS_COUNT_SESSION);
}

void GameState::BookPerfectChain(ScoreType scoreType) {
    if (scoreType != ScoreType::Perfect) {
        m_perfectChain = 0;
        return;
    }
    ++m_perfects;
    ++m_perfectChain;
    auto* stats = Zarvo::StatsManager::Instance();
    if (stats && m_perfectChain > stats->GetStat(Constants::STAT_PERFECTS_CHAIN_SESSION))
        stats->SetStat(Constants::STAT_PERFECTS_CHAIN_SESSION, m_perfectChain);
}

void GameState::GameOver() {
    if (Ranking* ranking = Ranking::Instance())
        ranking->SendScore(Countries::Instance()->GetSelectedCountryCode(), m_score);
    m_gameOverScore->SetText(std::to_string(m_score));
    RefreshMedalView();
    Engine::Preferences& store = Engine::Preferences::Store();
    if (std::int64_t(m_score) > std::int64_t(store.GetInt(scoreKey, 0))) OnHighScore(m_score);
    m_gameOverBestScore->SetText(std::to_string(store.GetInt(scoreKey, 0)));
    SetActive(m_GameOverPanel, true);
    m_gameOver = true;
    if (auto* lives = LivesManager::Instance()) lives->CheckRestoredLives();
    ScheduleReminders();
}

void GameState::OnHighScore(std::uint32_t _score) {
    Engine::Preferences::Store().SetInt(scoreKey, int(_score));
    if (auto* toasts = Zarvo::ToastNotificationManager::Instance())
        toasts->AddNotification(Zarvo::ToastNotification(
            Zarvo::ToastNotificationType::Highscore,
            LocalizationManager::GetLocalizedValue("NEW_HIGH_SCORE_NOTIFICATION") + std::to_string(_score)));
}

void GameState::RefreshMedalView() {
    auto* challenges = Zarvo::ChallengeManager::Instance();
    Zarvo::Challenge* latest = challenges ? challenges->GetLatestAchievement() : nullptr;
    if (!latest) SetActive(m_gameOverCurrentMedalImage->GetGameObject(), false);
    else if (Engine::Sprite sprite = MedalSprite(*latest)) m_gameOverCurrentMedalImage->SetSprite(sprite);

    Zarvo::Challenge* next = challenges ? challenges->GetNextAchievement() : nullptr;
    if (!next) {
        SetActive(m_gameOverNextMedalText->GetGameObject(), false);
        SetActive(m_gameOverNextMedalImage->GetGameObject(), false);
    } else if (Engine::Sprite sprite = MedalSprite(*next)) {
        m_gameOverNextMedalImage->SetSprite(sprite);
        m_medalPreviewNextMedalImage->SetSprite(sprite);
    }
}

void GameState::ScheduleReminders() {
    Engine::LocalNotifications& notifications = Engine::LocalNotifications::Service();
    notifications.GetPendingNotificationRequests(&GameState::CancelPendingLivesNotificationsCallback);
    const Engine::NotificationContent content = GetCallbackNotificationContent();
    using Days = std::chrono::days;
    for (Days due : {Days(1), Days(3), Days(7), Days(30)})
        notifications.Schedule(content, std::chrono::duration_cast<std::chrono::seconds>(due));
}

Engine::NotificationContent GameState::GetCallbackNotificationContent() {
    return {LocalizationManager::GetLocalizedValue("NOTIF_CALLBACK"),
            LocalizationManager::GetLocalizedValue("NOTIF_CALLBACK_BODY"), kCallbackCategory};
}

void GameState::CancelPendingLivesNotificationsCallback(
    const std::vector<Engine::NotificationRequest>& pendingRequests) {
    Engine::Log::Info("Notification requests pending: " + std::to_string(pendingRequests.size()));
    for (const Engine::NotificationRequest& request : pendingRequests) {
        if (request.content.categoryId != kCallbackCategory) continue;
        Engine::Log::Info("Cancelling notification: " + request.id);
        Engine::LocalNotifications::Service().Cancel(request.id);
    }
}

// Also after the end of the round has stopped them: a landing after a missed tap starts them again.
void GameState::StartBackGroundAnimation() {
    for (Engine::Animator* animator : m_backgroundAnimations) {
        animator->StartPlayback();
        animator->SetSpeed(1);
    }
}

void GameState::StopBackGroundAnimation() {
    for (Engine::Animator* animator : m_backgroundAnimations) animator->SetSpeed(0);
}

void GameState::SkipChallenge() {
    auto* challenges = Zarvo::ChallengeManager::Instance();
    Zarvo::Challenge* current = challenges ? challenges->GetCurrentChallenge() : nullptr;
    if (current) current->ForceComplete();
    CompletedChallenge = current;
}

void GameState::Restart() {
    Engine::World& world = Engine::World::Current();
    world.LoadScene(world.ActiveSceneName());
}

void GameState::LoadMainMenu() { Engine::World::Current().LoadScene(SceneNames::MainMenu); }

void GameState::LoadGameplay() { Engine::World::Current().LoadScene(SceneNames::Game); }

void GameState::LoadSettings() { Engine::World::Current().LoadScene(SceneNames::Settings); }
