#pragma once
#include <cstdint>
#include <vector>

#include "framework/PreferenceKeys.h"
#include "gameplay/JuggleController.h"
#include "gameplay/Round.h"
#include "gameplay/ScoreType.h"
#include "gameplay/SensorController.h"
#include "platform/engine/Component.h"
#include "platform/services/Notifications.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Zarvo {
class Challenge;
}

/// The round's keeper and its game-over screen. It holds the round's rules (`Round`),
/// books each played move into them, the statistics and the experience (GameState.cpp);
/// when the round ends it shows score, best score and medals and schedules the come-back
/// reminders (GameStateGameOver.cpp).
class GameState : public Engine::Component {
public:
    // The judgement's bands under the names as the game has always spelt them: intended.
    static constexpr float m_perfectDitance = Round::m_perfectDitance;
    static constexpr float m_goodDitance = Round::m_goodDitance;
    static constexpr const char* scoreKey = PreferenceKeys::BestScore;
    static constexpr const char* kCallbackCategory = "games.zarvo.pelotrix.callback";

    // Set in the scene layout.
    std::vector<Engine::Animator*> m_backgroundAnimations;
    Engine::GameObject* m_GameOverPanel = nullptr;
    Engine::Text* m_gameOverScore = nullptr;
    Engine::Text* m_gameOverBestScore = nullptr;
    Engine::GameObject* m_gameOverCountryProgressionPanel = nullptr;
    Engine::GameObject* m_gameOverCountryLeaderboardPanel = nullptr;
    Engine::Image* m_gameOverCurrentMedalImage = nullptr;
    Engine::Text* m_gameOverNextMedalText = nullptr;
    Engine::Image* m_gameOverNextMedalImage = nullptr;
    Engine::Image* m_medalPreviewNextMedalImage = nullptr;
    /// Panels over the game-over screen that answer the back key themselves while shown.
    std::vector<Engine::GameObject*> m_backKeyPanels;

    /// The challenge ended by the skip action, and the medal won at the end of this round.
    Zarvo::Challenge* CompletedChallenge = nullptr;
    Zarvo::Challenge* CompletedAchievement = nullptr;

    /// The round's rules and their state; the round controller draws its moves from it.
    Round& GetRound() { return m_round; }
    const Round& GetRound() const { return m_round; }
    std::uint32_t JuggleCount() const { return m_round.JuggleCount(); }
    std::uint32_t Score() const { return m_round.Score(); }
    std::uint32_t Perfects() const { return m_round.Perfects(); }
    int PerfectChain() const { return m_round.PerfectChain(); }
    /// The game-over screen is up.
    bool IsGameOver() const { return m_gameOver; }

    /// The round's judgement and points, under the names the round's keeper has always answered to.
    static ScoreType GetScoreType(float distance) { return Round::GetScoreType(distance); }
    static std::uint32_t GetScorePoints(ScoreType scoreType) { return Round::GetScorePoints(scoreType); }

    void IncreaseScore(ScoreType _scoreType, SensorController::ControlType _controlType,
                       JuggleController::ECharacterAnimationState _animationState);
    void GameOver();
    void StartBackGroundAnimation();
    void StopBackGroundAnimation();

    // The screen's actions.
    void SkipChallenge();
    void Restart();
    static void LoadMainMenu();
    static void LoadGameplay();
    static void LoadSettings();

    void Start() override;
    void Update() override;

private:
    void BookStatistics(ScoreType scoreType, SensorController::ControlType controlType,
                        JuggleController::ECharacterAnimationState animationState);
    void BookPerfectChain();
    void OnHighScore(std::uint32_t _score);
    void RefreshMedalView();
    void ScheduleReminders();
    static Engine::NotificationContent GetCallbackNotificationContent();
    static void CancelPendingLivesNotificationsCallback(
        const std::vector<Engine::NotificationRequest>& pendingRequests);

    Round m_round;
    bool m_gameOver = false;
};
