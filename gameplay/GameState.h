#pragma once
#include <cstdint>
#include <vector>

#include "framework/PreferenceKeys.h"
#include "gameplay/JuggleController.h"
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

/// The round's score keeper and its game-over screen: judges distances, books each
/// completed move, and when the round ends shows score, best score and medals and
/// schedules the come-back reminders.
class GameState : public Engine::Component {
public:
    static constexpr float m_perfectDitance = 1.5f;
    static constexpr float m_goodDitance = 2.5f;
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

    std::uint32_t JuggleCount() const { return m_juggleCount; }
    std::uint32_t Score() const { return m_score; }
    std::uint32_t Perfects() const { return m_perfects; }
    int PerfectChain() const { return m_perfectChain; }
    /// The game-over screen is up.
    bool IsGameOver() const { return m_gameOver; }

    /// Perfect below 1.5 world units, Good below 2.5, otherwise (and for NaN) Ok.
    static ScoreType GetScoreType(float distance);
    static std::uint32_t GetScorePoints(ScoreType scoreType);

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
    void BookPerfectChain(ScoreType scoreType);
    void OnHighScore(std::uint32_t _score);
    void RefreshMedalView();
    void ScheduleReminders();
    static Engine::NotificationContent GetCallbackNotificationContent();
    static void CancelPendingLivesNotificationsCallback(
        const std::vector<Engine::NotificationRequest>& pendingRequests);

    std::uint32_t m_juggleCount = 0;
    std::uint32_t m_score = 0;
    std::uint32_t m_perfects = 0;
    bool m_gameOver = false;
    int m_perfectChain = 0;
};
