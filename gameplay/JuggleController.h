#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "framework/Singleton.h"
#include "gameplay/Round.h"
#include "gameplay/ScoreType.h"
#include "gameplay/SensorController.h"
#include "gameplay/TouchTiming.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class GameState;
namespace Engine {
class Animator;
class Canvas;
class Collider2D;
class GameObject;
class Image;
class SpriteRenderer;
class Text;
}  // namespace Engine

/// Runs a round of the "Game" scene: the countdown, one move after another (drawn from
/// the round's rules, `Round`, which `m_gameState` holds), its flight, the booking and
/// showing of each landing, the tutorial of the first move and the end of the round.
class JuggleController : public Zarvo::Singleton<JuggleController> {
public:
    enum class EBallState { Ascending = 0, Descending = 1 };
    // Values 1 to 5 are the sensor index plus one; ChooseSensor casts between them, so this order
    // and that of m_sensors must change together.
    enum class ECharacterAnimationState {
        Idle = 0,
        RightFoot = 1,
        LeftFoot = 2,
        RightKnee = 3,
        LeftKnee = 4,
        Head = 5
    };

    // Set in the scene layout. Sensors in index order: right foot, left foot,
    // right knee, left knee, head.
    GameState* m_gameState = nullptr;
    std::vector<SensorController*> m_sensors;
    Engine::GameObject* m_ball = nullptr;
    Engine::Canvas* m_ingameUICanvas = nullptr;
    Engine::Text* m_scoreText = nullptr;
    Engine::Text* m_scorePointsText = nullptr;
    Engine::Text* m_livesText = nullptr;
    Engine::Image* m_livesImage = nullptr;
    Engine::Color m_countdownTextColor{1, 1, 1, 1};
    // Start replaces this default with the colour the layout gives the score text.
    Engine::Color m_scoreTextColor{1, 0, 0, 1};
    Engine::Text* m_gestureTextTmp = nullptr;
    Engine::Text* m_scoreTypeTextTmp = nullptr;
    Engine::Color m_scoreTypeColor_Ok{0, 1, 0, 1};
    Engine::Color m_scoreTypeColor_Good{1, 0.92156863f, 0.015686275f, 1};
    Engine::Color m_scoreTypeColor_Perfect{1, 0, 0, 1};
    Engine::GameObject* m_tutorialUI = nullptr;
    Engine::GameObject* m_tapMissedAnimation = nullptr;
    Engine::SpriteRenderer* m_characterSpriteRenderer = nullptr;
    Engine::Animator* m_characterAnimator = nullptr;
    Engine::GameObject* m_backgroundAnimationContainer = nullptr;

    static constexpr float m_delayDecreaseStep = Round::m_delayDecreaseStep;
    static constexpr float m_minBallDelay = Round::m_minBallDelay;
    // Added to the higher of the flight's two ends: from y 2 to a sensor at y -1 the ball peaks at
    // 7.
    static constexpr float m_ballPeakHeight = 5.0f;
    static constexpr float m_gameoverScreenDelay = 0.8f;
    // Size of the turn applied on each fixed step; ScheduleBallMovement picks the direction
    // separately.
    static constexpr float m_ballRotationMinAngle = 2.0f;
    static constexpr float m_ballRotationMaxAngle = 8.0f;
    static constexpr float SCORE_POINTS_TEXT_DISPLAY_DURATION = 1.0f;
    // World units above the sensor, unlike the next offset, which is in screen pixels and negative
    // to put the caption below its point.
    static constexpr float m_gestureTextYOffset = 1.05f;
    static constexpr float m_scoreTypeTextOffset = -30.0f;

    // Read-only round state. What the round's rules hold is read from `m_gameState`'s
    // `Round`, so only a controller of the "Game" layout answers it.
    EBallState BallState() const { return m_ballState; }
    Engine::Vec3 BallPosition() const;
    SensorController* ActiveSensor() const { return m_activeSensor; }
    SensorController::ControlType CurrentControlType() const;
    ECharacterAnimationState NextAnimationState() const { return m_nextAnimationState; }
    ScoreType LastScoreType() const;
    bool MoveSuccess() const;
    bool IsGameOver() const { return m_gameOver; }
    bool GameStarted() const { return m_gameStarted; }
    bool ShowingTutorial() const { return m_showingTutorial; }
    float CurrentDelay() const;
    int MaxSensorIndex() const;
    float BallCurrentRotation() const { return m_ballCurrentRotation; }
    /// The colour the judgement is shown in.
    Engine::Color ScoreTypeColor(ScoreType scoreType) const;
    /// The round showed the tutorial.
    bool TutorialShown() const { return m_tutorialShown; }
    /// The round ended with the ball landing on a zone whose move was left unplayed.
    bool EndedUntouched() const { return m_endedUntouched; }

    /// Raised as each touch is booked, with when its completing tap came.
    Engine::Event<const TouchTiming&> onTouchBooked;

    // The round (set-up, moves, difficulty, end).
    Engine::Routine StartCountdown();
    void ChooseSensor();
    void ActivateSensor(int i);
    SensorController::ControlType GetNextControlType();
    void TryIncreaseDifficulty();
    void StartNextMove();
    void ClearScorePointsText();
    void RefreshView();
    void GameOver();
    void ShowGameOver();
    void ShowTutorial(bool show);
    void OnLevelUp(int _level);

    // The ball's flight. Some parameters keep the names as the game has always spelt them: intended.
    void ScheduleBallMovement(Engine::GameObject* destinationSensor);
    // Runs beside the vertical routines; together they make the arc, each writing only its own
    // coordinate.
    Engine::Routine MoveX(Engine::GameObject* destinationSensor);
    Engine::Routine MoveYAscending(Engine::GameObject* destinationSensor);
    Engine::Routine MoveYDescending(Engine::GameObject* destinationSensor, float decendingDistancePercentage);

    // Taps.
    void OnTouchOrClickDown(Engine::Vec2 touchPosition);
    // Takes a world position, as does OnTouchOrClickDown; callers convert from screen points
    // first.
    void ShowMissFeedback(Engine::Vec2 _missPostion);
    // Records the result of a tap; points are booked later, when StartNextMove runs.
    void IncreaseScore(ScoreType scoreType);

    // The character.
    void PlayKickAnimation();
    void ReturnToIdleAnimation();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    static constexpr int kFingerSlots = 5;

    bool HasSceneReferences() const;
    Round& GetRound();
    const Round& GetRound() const;
    void ShowJudgement(ScoreType scoreType);
    void SetBallX(float x);
    void SetBallY(float y);
    /// Moves a caption to the screen point of `world`, `screenOffsetY` pixels up.
    static void PlaceCaption(Engine::Text* caption, Engine::Vec3 world, float screenOffsetY);

    EBallState m_ballState = EBallState::Ascending;
    SensorController* m_activeSensor = nullptr;
    bool m_gameOver = false;
    bool m_gameStarted = false;
    bool m_showingTutorial = false;
    ECharacterAnimationState m_nextAnimationState = ECharacterAnimationState::Idle;
    std::vector<Engine::Ref<Engine::Collider2D>> m_raycastHits;
    std::array<Engine::Vec2, kFingerSlots> m_touches{};
    float m_ballCurrentRotation = 1.0f;
    TouchTiming m_completingTap;
    bool m_endedUntouched = false;
    bool m_tutorialShown = false;
    Engine::Event<int>::Token m_levelUpToken = 0;
};
