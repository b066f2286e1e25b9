// The ball's flight from wherever it is to the move's sensor, and the decision of the
// move when the flight ends.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gameplay/JuggleController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "shell/SoundPlayer.h"

using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;

namespace {
// Upper end of the easing curves below: sine and cosine are run over a quarter wave, from 0 to
// this.
constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
}

Vec3 JuggleController::BallPosition() const { return m_ball->Position(); }

// Reads the position afresh and replaces x alone. MoveX and the vertical routines run side by
// side, so writing back an older whole position would undo the other's step.
void JuggleController::SetBallX(float x) {
    Vec3 p = m_ball->Position();
    p.x = x;
    m_ball->SetPosition(p);
}

void JuggleController::SetBallY(float y) {
    Vec3 p = m_ball->Position();
    p.y = y;
    m_ball->SetPosition(p);
}

void JuggleController::ScheduleBallMovement(GameObject* destinationSensor) {
    const float size = Engine::Random::Range(m_ballRotationMinAngle, m_ballRotationMaxAngle);
    // The integer range excludes its upper bound, so the draw is 0 or 1: an even choice between
    // the two spin directions.
    m_ballCurrentRotation = Engine::Random::Range(0, 2) == 0 ? size : -size;
    StartRoutine(MoveX(destinationSensor));
    StartRoutine(MoveYAscending(destinationSensor));
}

void JuggleController::FixedUpdate() {
    if (!m_gameOver && !m_showingTutorial) m_ball->Rotate(m_ballCurrentRotation);
}

Engine::Routine JuggleController::MoveX(GameObject* destinationSensor) {
    const float startXPosition = m_ball->Position().x;
    const float endXPosition = destinationSensor->Position().x;
    float elapsedTime = 0;
    // The delay is asked for again on each pass, not kept from the start. The clamp below stops
    // the frame that overruns it from carrying the ball past the sensor: 1.52 s of a 1.5 s flight
    // still gives t = 1.
    while (elapsedTime < CurrentDelay()) {
        elapsedTime += Engine::Time::DeltaTime();
        const float t = Engine::Clamp01(elapsedTime / CurrentDelay());
        SetBallX(startXPosition + (endXPosition - startXPosition) * t);
        co_await Engine::NextFrame{};
    }
}

Engine::Routine JuggleController::MoveYAscending(GameObject* destinationSensor) {
    m_ballState = EBallState::Ascending;
    const float startYPosition = m_ball->Position().y;
    const Vec2 ball = m_ball->Position().XY();
    const Vec2 destination = destinationSensor->Position().XY();
    // x is half the horizontal offset, not the midpoint: it only splits the flight time (intended).
    const Vec2 topPosition{(destination.x - ball.x) * 0.5f, std::max(startYPosition, destination.y) + m_ballPeakHeight};
    // The two straight legs over the peak share out the flight time by length. With the ball at
    // (0, 0), the sensor at (2, 0) and a peak height of 3, the top is (1, 3), both legs are equal
    // and f is 0.5, so a 1.5 s flight rises for 0.75 s.
    const float d1 = Engine::Distance(ball, topPosition);
    const float d2 = Engine::Distance(topPosition, destination);
    const float f = d1 / (d1 + d2);
    const float decendingDistancePercentage = 1 - f;
    const float ascendingDelay = f * CurrentDelay();
    float elapsedTime = 0;
    while (elapsedTime < ascendingDelay) {
        elapsedTime += Engine::Time::DeltaTime();
        // A sine that slows towards the top, smoothed again by the cubic below. Halfway through
        // the ascent s is about 0.71 and w about 0.79, so most of the height is gained early.
        const float s = Engine::Clamp01(std::sin(elapsedTime / ascendingDelay * kHalfPi));
        const float w = 3 * s * s - 2 * s * s * s;
        SetBallY((1 - w) * startYPosition + w * topPosition.y);
        co_await Engine::NextFrame{};
    }
    StartRoutine(MoveYDescending(destinationSensor, decendingDistancePercentage));
}

Engine::Routine JuggleController::MoveYDescending(GameObject* destinationSensor, float decendingDistancePercentage) {
    // From here SensorController::OnTriggerEnter2D passes the ball's entry on to its control;
    // during the ascent it ignores it.
    m_ballState = EBallState::Descending;
    if (!m_gameOver) m_scoreTypeTextTmp->SetText("");
    // Taken from the ball and not from the computed peak, so the fall continues without a jump
    // from wherever the last ascending frame left it.
    const float startYPosition = m_ball->Position().y;
    const float endYPosition = destinationSensor->Position().y;
    const float descendingDelay = CurrentDelay() * decendingDistancePercentage;
    float elapsedTime = 0;
    while (elapsedTime < descendingDelay) {
        elapsedTime += Engine::Time::DeltaTime();
        // Starts slowly and speeds up like a fall: about 0.29 of the way down at half time. Past
        // the end the cosine turns negative, and the clamp holds the ball at the sensor's height.
        const float a = Engine::Clamp01(1 - std::cos(elapsedTime / descendingDelay * kHalfPi));
        SetBallY(startYPosition + a * (endYPosition - startYPosition));
        co_await Engine::NextFrame{};
    }

    if (!m_gameOver)
        PlaceCaption(m_scoreTypeTextTmp, m_activeSensor->GetGameObject()->Position(), m_scoreTypeTextOffset);
    // A played move is booked even when a later tap beside has ended the round: intended.
    if (MoveSuccess()) {
        StartNextMove();
        if (auto* sounds = SoundPlayer::Instance()) sounds->PlaySuccess();
        co_return;
    }
    if (GetRound().MissEndsTheRound()) {
        ShowTutorial(false);
        ShowMissFeedback(destinationSensor->Position().XY() + Vec2{0, m_gestureTextYOffset});
        // Evaluated before GameOver is called: true when this landing itself ends the round, false
        // when a tap beside had already ended it.
        m_endedUntouched = !m_gameOver;
        GameOver();
        co_return;
    }
    // The round's first move left untouched: the ball rests on the sensor until it is played.
    if (!m_showingTutorial) ShowTutorial(true);
    // Waits frame by frame for the tap that completes the move. If the round ends meanwhile, the
    // routine stops without starting another move.
    while (!MoveSuccess()) {
        if (m_gameOver) co_return;
        co_await Engine::NextFrame{};
    }
    ShowTutorial(false);
    StartNextMove();
}
