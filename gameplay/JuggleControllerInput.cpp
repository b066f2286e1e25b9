// Taps: the frame's touch or click, the ray query under it, and the miss.
#include "framework/LocalizationManager.h"
#include "gameplay/JuggleController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

using Engine::Input;
using Engine::Vec2;
using Engine::Vec3;

// A mouse press is handled first and ends the frame's work, so the same press cannot also be taken
// as a touch. Touches count only when there is exactly one; with two fingers down, both are
// ignored for that frame.
void JuggleController::Update() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    if (Input::GetMouseButtonDown(0)) {
        const Vec2 mouse = Input::MousePosition();
        OnTouchOrClickDown(camera->ScreenToWorldPoint({mouse.x, mouse.y, 0}).XY());
        return;
    }
    if (Input::TouchCount() != 1) return;
    const Engine::Touch touch = Input::GetTouch(0);
    const Vec2 point = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}).XY();
    // Only five fingers have a slot; a higher id is still a tap when it is the only touch.
    if (touch.fingerId >= 0 && touch.fingerId < kFingerSlots) m_touches[std::size_t(touch.fingerId)] = point;
    if (touch.phase == Engine::TouchPhase::Began) OnTouchOrClickDown(point);
}

void JuggleController::OnTouchOrClickDown(Vec2 touchPosition) {
    if (!m_gameStarted) return;
    m_raycastHits.clear();
    for (Engine::Collider2D* hit : Engine::Physics2D::RaycastAll(touchPosition)) m_raycastHits.emplace_back(hit);
    bool sensorHit = false;
    // Each sensor under the point receives the tap, not just the active one, and a single one is
    // enough to keep the tap from being a miss. Hits without a collider or a sensor are passed
    // over.
    for (const auto& hit : m_raycastHits) {
        Engine::Collider2D* collider = hit.Get();
        SensorController* sensor = collider ? collider->GetGameObject()->GetComponent<SensorController>() : nullptr;
        if (!sensor) continue;
        sensor->OnTouchBegan();
        sensorHit = true;
    }
    // A tap beside is forgiven during the tutorial, after the end of the round and while the score
    // is still 0.
    if (!sensorHit && !m_showingTutorial && !m_gameOver && GetRound().MissEndsTheRound()) {
        ShowMissFeedback(touchPosition);
        GameOver();
    }
}

void JuggleController::ShowMissFeedback(Vec2 _missPostion) {
    const Vec3 at{_missPostion.x, _missPostion.y, 0};
    // A landing after the game-over screen came up moves the marker but does not bring it back.
    m_tapMissedAnimation->SetActive(m_ingameUICanvas->Enabled());
    m_tapMissedAnimation->SetPosition(at);
    m_scoreTypeTextTmp->SetText(Zarvo::LocalizationManager::GetLocalizedValue("SCORE_MISS"));
    m_scoreTypeTextTmp->SetColor(Engine::Color::Red());
    PlaceCaption(m_scoreTypeTextTmp, at, m_scoreTypeTextOffset);
}

// Adds no points, whatever its name: it marks the move as played, which MoveYDescending checks
// when the ball lands. Points are added in Round::Book.
void JuggleController::IncreaseScore(ScoreType scoreType) {
    if (m_gameOver) return;
    // The tutorial flag must be passed on before it is cleared below, or the tutorial's tap would
    // be judged by distance instead of counting as Ok.
    GetRound().CompleteMove(scoreType, m_showingTutorial);
    m_showingTutorial = false;
    // Keeps how the tap was made: the judgement as the round recorded it, which may differ from
    // the argument, the ball's distance from the zone and whether it was still rising.
    if (m_activeSensor)
        m_completingTap = {GetRound().LastScoreType(),
                           Engine::Distance(BallPosition().XY(), m_activeSensor->GetGameObject()->Position().XY()),
                           m_ballState == EBallState::Ascending};
    m_gestureTextTmp->SetText("");
}
