// The round's keeper in play: the scene's start, the booking of each played move into the
// round's rules, the statistics and the experience, and the background's animations.
#include "gameplay/GameState.h"

#include "countries/Countries.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "progression/Constants.h"
#include "progression/ProgressionSystem.h"
#include "progression/StatsManager.h"
#include "shell/LivesManager.h"
#include "shell/SettingsController.h"

using Animation = JuggleController::ECharacterAnimationState;
using ControlType = SensorController::ControlType;
using Zarvo::Constants;

namespace {

void Increment(const char* statName, int by) {
    if (auto* stats = Zarvo::StatsManager::Instance()) stats->IncrementStat(statName, by);
}

// Most counts are kept twice, for the round and for the player's whole life; each pair is
// raised in the order the game has always written it.
void IncrementPair(const char* first, const char* second) {
    Increment(first, 1);
    Increment(second, 1);
}

}  // namespace

void GameState::Start() {
    if (auto* lives = LivesManager::Instance()) lives->ConsumeLife();
    if (auto* countries = Countries::Instance()) countries->SelectDefaultCountry();
    for (Engine::GameObject* screen :
         {m_gameOverCountryProgressionPanel, m_gameOverCountryLeaderboardPanel, m_GameOverPanel})
        if (screen) screen->SetActive(false);
}

void GameState::IncreaseScore(ScoreType _scoreType, ControlType _controlType, Animation _animationState) {
    if (auto* settings = SettingsController::Instance()) settings->UpdateMusicPlaybackState();
    const std::uint32_t points = m_round.Book(_scoreType);
    if (auto* progression = Zarvo::ProgressionSystem::Instance()) progression->AddXP(int(points), true);
    BookStatistics(_scoreType, _controlType, _animationState);
    BookPerfectChain();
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

// The statistic keeps the round's longest run of Perfects.
void GameState::BookPerfectChain() {
    auto* stats = Zarvo::StatsManager::Instance();
    if (stats && m_round.PerfectChain() > stats->GetStat(Constants::STAT_PERFECTS_CHAIN_SESSION))
        stats->SetStat(Constants::STAT_PERFECTS_CHAIN_SESSION, m_round.PerfectChain());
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
