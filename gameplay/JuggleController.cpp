/*
 * Takes a round from the countdown to the game-over screen. Start prepares the labels and starts
 * the countdown, which ends by choosing the first move; from then on StartNextMove books a judged
 * landing and chooses the next move, which keeps the round going. Score, judgement, delay and the
 * drawn move live in the Round that m_gameState holds, while this class keeps the active sensor,
 * the labels and the flags of the round. GameOver sets the flag that stops further moves, and
 * after a delay ShowGameOver hands over to the game state's screen.
 */
#include "gameplay/JuggleController.h"

#include <algorithm>
#include <string>

#include "framework/LocalizationManager.h"
#include "framework/TimedCallNames.h"
#include "gameplay/GameState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ChallengeManager.h"
#include "progression/ProgressionSystem.h"
#include "progression/StatsManager.h"
#include "progression/ToastNotificationManager.h"
#include "shell/LivesManager.h"
#include "shell/MusicPlayer.h"
#include "shell/SoundPlayer.h"

using Engine::GameObject;
using Engine::Vec3;
using Zarvo::LocalizationManager;
using Zarvo::ToastNotification;
using Zarvo::ToastNotificationManager;
using Zarvo::ToastNotificationType;

namespace {

// The round's draws come from the engine's one shared source, so a seed replays a round.
int EngineDraw(int min, int max) { return Engine::Random::Range(min, max); }

// Without a toast manager the message is dropped and the round goes on.
void AddToast(ToastNotificationType type, const std::string& text) {
    if (auto* toasts = ToastNotificationManager::Instance()) toasts->AddNotification(ToastNotification(type, text));
}

// Gives an empty text when there is no lives manager, so the label stays blank instead of claiming
// zero lives.
std::string RemainingLivesText() {
    auto* lives = LivesManager::Instance();
    return lives ? std::to_string(lives->GetRemainingLives()) : "";
}

}  // namespace

// The rest of the class uses these references without null checks, so a new scene reference used
// that way belongs in this list. The sensor count must match exactly because the round's rules
// draw an index into m_sensors.
bool JuggleController::HasSceneReferences() const {
    return m_gameState && m_sensors.size() == Round::SENSOR_COUNT &&
           std::none_of(m_sensors.begin(), m_sensors.end(), [](SensorController* s) { return !s; }) && m_ball &&
           m_ingameUICanvas && m_scoreText && m_scorePointsText && m_livesText && m_livesImage && m_gestureTextTmp &&
           m_scoreTypeTextTmp && m_tutorialUI && m_tapMissedAnimation && m_characterSpriteRenderer &&
           m_characterAnimator && m_backgroundAnimationContainer;
}

Round& JuggleController::GetRound() { return m_gameState->GetRound(); }
const Round& JuggleController::GetRound() const { return m_gameState->GetRound(); }

// A plain cast: the numbers the round's rules use for control types must stay equal to the values
// of SensorController::ControlType.
SensorController::ControlType JuggleController::CurrentControlType() const {
    return SensorController::ControlType(GetRound().CurrentMove().controlType);
}
ScoreType JuggleController::LastScoreType() const { return GetRound().LastScoreType(); }
bool JuggleController::MoveSuccess() const { return GetRound().MoveSuccess(); }
float JuggleController::CurrentDelay() const { return GetRound().CurrentDelay(); }
int JuggleController::MaxSensorIndex() const { return GetRound().MaxSensorIndex(); }

void JuggleController::Start() {
    // One made on demand outside the "Game" layout has nothing to run; leaving it would
    // shadow the scene's real controller for the rest of the process.
    if (!HasSceneReferences()) {
        Engine::Log::Error("JuggleController: scene references missing, removing " + GetGameObject()->Name());
        GameObject::Destroy(GetGameObject());
        // Destroying the object does not leave this method; without the return the code below
        // would use the missing references.
        return;
    }
    // The laid-out colour has to be saved before RefreshView applies m_scoreTextColor and before
    // the countdown recolours the label; later the original would be lost.
    m_scoreTextColor = m_scoreText->GetColor();
    RefreshView();
    const Vec3 sensor0 = m_sensors[0]->GetGameObject()->Position();
    // The ball waits 10 units above the first sensor and keeps its own z: over a sensor at y = -3
    // it starts at y = 7.
    m_ball->SetPosition({sensor0.x, sensor0.y + 10, m_ball->Position().z});
    m_gestureTextTmp->SetText("");
    m_scoreTypeTextTmp->SetText("");
    m_scorePointsText->SetText("");
    m_tapMissedAnimation->SetActive(false);
    // All zones stay hidden through the countdown; ChooseSensor shows the first.
    for (SensorController* sensor : m_sensors) sensor->GetGameObject()->SetActive(false);
    if (auto* stats = Zarvo::StatsManager::Instance()) stats->SessionStart();
    StartRoutine(StartCountdown());
    m_livesText->SetText(RemainingLivesText());
    m_livesText->GetGameObject()->SetActive(false);
    m_livesImage->GetGameObject()->SetActive(false);
    auto* challenges = Zarvo::ChallengeManager::Instance();
    if (Zarvo::Challenge* challenge = challenges ? challenges->GetCurrentChallenge() : nullptr)
        AddToast(ToastNotificationType::ActiveChallenge,
                 "<b>" + LocalizationManager::GetLocalizedValue("NEXT_CHALLENGE") + "</b>\n" + challenge->Name());
}

void JuggleController::OnEnable() {
    m_levelUpToken = Zarvo::ProgressionSystem::onLevelUp.Subscribe([this](int level) { OnLevelUp(level); });
}

// The event is static and its handler captures this controller, so a subscription left behind
// could call into a destroyed object.
void JuggleController::OnDisable() { Zarvo::ProgressionSystem::onLevelUp.Unsubscribe(m_levelUpToken); }

// Shows 3, 2 and 1 for a second each, so the first move is drawn about three seconds after the
// start, with the background held still until then.
Engine::Routine JuggleController::StartCountdown() {
    m_scoreText->SetColor(m_countdownTextColor);
    m_scoreText->SetOutlineColor(Engine::Color::Black());
    m_gameState->StopBackGroundAnimation();
    int counter = 3;
    while (counter > 0) {
        m_scoreText->SetText(std::to_string(counter));
        --counter;
        co_await Engine::WaitForSeconds{1};
    }
    // This text and the countdown colours stay until RefreshView runs after the first booked
    // landing, unless the tutorial blanks the label before.
    m_scoreText->SetText(LocalizationManager::GetLocalizedValue("ROUND_GO"));
    ChooseSensor();
    m_gameStarted = true;
    // Read again because GameState::Start consumes a life and may run after this controller's
    // Start, which filled the label first.
    m_livesText->SetText(RemainingLivesText());
    m_gameState->StartBackGroundAnimation();
}

// Draws a move and puts it in play: the drawn zone is shown and the ball sent to it, the others
// are hidden. The guard keeps an ended round from getting a new move.
void JuggleController::ChooseSensor() {
    if (m_gameOver) return;
    m_tapMissedAnimation->SetActive(false);
    const int index = GetRound().DrawMove(EngineDraw).sensor;
    for (int i = 0; i < int(m_sensors.size()); ++i) {
        if (i != index) {
            m_sensors[i]->GetGameObject()->SetActive(false);
            continue;
        }
        ActivateSensor(i);
        ScheduleBallMovement(m_sensors[i]->GetGameObject());
        // Shifted by one because value 0 is Idle: sensor 0 gives RightFoot (1), sensor 4 gives
        // Head (5). The order of the sensors and of the enum must therefore match.
        m_nextAnimationState = ECharacterAnimationState(index + 1);
    }
}

// Needs the move to be drawn already, since CurrentControlType reads it from the round.
void JuggleController::ActivateSensor(int i) {
    m_activeSensor = m_sensors[i];
    m_activeSensor->GetGameObject()->SetActive(true);
    m_activeSensor->Activate(CurrentControlType());
    PlaceCaption(m_gestureTextTmp, m_activeSensor->GetGameObject()->Position() + Vec3{0, m_gestureTextYOffset, 0}, 0);
}

// The draw comes from the engine's shared random source, so an additional call can change the rest
// of a seeded round.
SensorController::ControlType JuggleController::GetNextControlType() {
    return SensorController::ControlType(GetRound().DrawControlType(EngineDraw));
}

void JuggleController::TryIncreaseDifficulty() { GetRound().IncreaseDifficulty(); }

// The order matters. The landing is booked with the control type and animation of the move just
// played, which ChooseSensor replaces at the end. Listeners of onTouchBooked are told after the
// booking, so they find the new score. The difficulty is raised before the draw, so it already
// counts for the next move.
void JuggleController::StartNextMove() {
    const ScoreType judgement = GetRound().LastScoreType();
    m_gameState->IncreaseScore(judgement, CurrentControlType(), m_nextAnimationState);
    m_completingTap.judgement = judgement;
    onTouchBooked.Raise(m_completingTap);
    ShowJudgement(judgement);
    // Appended rather than "+" + string: GCC 12 reports a false overlap in that operator.
    std::string points = "+";
    points += std::to_string(Round::GetScorePoints(judgement));
    m_scorePointsText->SetText(points);
    // Earlier clearings stay: a quick second booking's points go with the first's: intended.
    Invoke(&JuggleController::ClearScorePointsText, TimedCallNames::ClearScorePointsText,
           SCORE_POINTS_TEXT_DISPLAY_DURATION);
    RefreshView();
    PlayKickAnimation();
    TryIncreaseDifficulty();
    ChooseSensor();
}

// A judgement without a case here would leave the caption's text and colour as they were.
void JuggleController::ShowJudgement(ScoreType scoreType) {
    switch (scoreType) {
        case ScoreType::Ok:
            m_scoreTypeTextTmp->SetText(LocalizationManager::GetLocalizedValue("SCORE_OK"));
            m_scoreTypeTextTmp->SetColor(m_scoreTypeColor_Ok);
            break;
        case ScoreType::Good:
            m_scoreTypeTextTmp->SetText(LocalizationManager::GetLocalizedValue("SCORE_GOOD"));
            m_scoreTypeTextTmp->SetColor(m_scoreTypeColor_Good);
            break;
        case ScoreType::Perfect:
            m_scoreTypeTextTmp->SetText(LocalizationManager::GetLocalizedValue("SCORE_PERFECT"));
            m_scoreTypeTextTmp->SetColor(m_scoreTypeColor_Perfect);
            break;
    }
}

// Whatever is neither Perfect nor Good gets the colour of Ok, so a colour comes back for every
// value.
Engine::Color JuggleController::ScoreTypeColor(ScoreType scoreType) const {
    switch (scoreType) {
        case ScoreType::Perfect: return m_scoreTypeColor_Perfect;
        case ScoreType::Good: return m_scoreTypeColor_Good;
        default: return m_scoreTypeColor_Ok;
    }
}

// Clears whatever points are showing: those booked 0.6 s after an earlier landing are gone after
// 0.4 s.
void JuggleController::ClearScorePointsText() { m_scorePointsText->SetText(""); }

// Also takes back the colour and black outline that the countdown gave the score label.
void JuggleController::RefreshView() {
    m_scoreText->SetText(std::to_string(GetRound().Score()));
    m_scoreText->SetColor(m_scoreTextColor);
    m_scoreText->SetOutlineColor(Engine::Color::White());
}

void JuggleController::OnLevelUp(int _level) {
    AddToast(ToastNotificationType::LevelUp, "<b>" + LocalizationManager::GetLocalizedValue("LEVEL_UP") + "</b>\n" +
                                                 LocalizationManager::GetLocalizedValue("LEVEL") + " " +
                                                 std::to_string(_level));
}

// Later calls return at once, so sounds, toasts and the delayed screen come once per round. The
// challenges are checked here, before ShowGameOver runs, so a medal won in this round is already
// recorded when the screen is filled.
void JuggleController::GameOver() {
    if (m_gameOver) return;
    m_gameOver = true;
    Invoke(&JuggleController::ShowGameOver, TimedCallNames::ShowGameOver, m_gameoverScreenDelay);
    // Null when the round ends before a first move was chosen.
    if (m_activeSensor) m_activeSensor->GetGameObject()->SetActive(false);
    m_gestureTextTmp->SetText("");
    if (auto* sounds = SoundPlayer::Instance()) sounds->PlayGameOver();
    m_gameState->StopBackGroundAnimation();
    if (auto* challenges = Zarvo::ChallengeManager::Instance()) {
        if (Zarvo::Challenge* done = challenges->CheckChallenges())
            AddToast(ToastNotificationType::ChallengeCompleted,
                     "<b>" + LocalizationManager::GetLocalizedValue("CHALLENGE_COMPLETED") + "</b>\n" + done->Name());
        if (Zarvo::Challenge* medal = challenges->CheckAchievements()) m_gameState->CompletedAchievement = medal;
    }
    // Looks at direct children and skips those without an animator. Playback is stopped here, not
    // just slowed to zero, which is why StartBackGroundAnimation calls StartPlayback as well as
    // setting the speed.
    for (std::size_t i = 0; i < m_backgroundAnimationContainer->ChildCount(); ++i)
        if (auto* animator = m_backgroundAnimationContainer->Child(i)->GetComponent<Engine::Animator>())
            animator->StopPlayback();
}

// Runs m_gameoverScreenDelay (0.8 s) after GameOver. The game-over screen is filled and shown
// before the in-game canvas is switched off.
void JuggleController::ShowGameOver() {
    m_gameState->GameOver();
    m_ingameUICanvas->SetEnabled(false);
    m_tapMissedAnimation->SetActive(false);  // it belongs with the round's labels
    if (MusicPlayer* music = MusicPlayer::Instance()) music->PlayAudioClip(music->m_menuMusic);
}

// Needs an active sensor, so a move must have been chosen. m_tutorialShown stays true after
// hiding, while m_showingTutorial follows the call. The score label is blanked both ways and stays
// so until the next RefreshView.
void JuggleController::ShowTutorial(bool show) {
    m_activeSensor->ShowTutorialOverlay(show);
    m_tutorialUI->SetActive(show);
    m_showingTutorial = show;
    m_tutorialShown = m_tutorialShown || show;
    m_scoreText->SetText("");
    if (show) m_gameState->StopBackGroundAnimation();
    else m_gameState->StartBackGroundAnimation();
}

// The offset is added after the projection, so it is in pixels whatever the camera's zoom: a point
// at screen y 400 with an offset of -30 puts the caption at 370. Without a main camera or a
// RectTransform the caption stays where it is.
void JuggleController::PlaceCaption(Engine::Text* caption, Vec3 world, float screenOffsetY) {
    Engine::Camera* camera = Engine::Camera::Main();
    auto* rect = caption->GetGameObject()->GetComponent<Engine::RectTransform>();
    if (!camera || !rect) return;
    const Vec3 screen = camera->WorldToScreenPoint(world);
    rect->SetScreenPosition({screen.x, screen.y + screenOffsetY});
}
