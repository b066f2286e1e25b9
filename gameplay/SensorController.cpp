/*
 * Passes a move's demands and taps on to the zone's tap control, and shows progress by firing
 * triggers on the zone's own animator, if it has one.
 */
#include "gameplay/SensorController.h"

#include "gameplay/ControlMultiTap.h"
#include "gameplay/GameAnimations.h"
#include "gameplay/JuggleController.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"

void SensorController::Activate(ControlType controlType) {
    SetAnimatorTrigger(AnimatorTriggers::GoToIdle);
    // The enum counts from 0, so Tapx3, value 2, demands three taps. Set before the control is
    // activated below.
    m_controlTap->m_tapsRequired = static_cast<std::uint32_t>(controlType) + 1;
    m_controlTap->GetGameObject()->SetActive(true);
    m_controlTap->Activate();
}

void SensorController::OnTouchBegan() { m_controlTap->OnTouchBegan(); }

void SensorController::TapProgress() { SetAnimatorTrigger(AnimatorTriggers::Progress); }

void SensorController::TapSuccess() { SetAnimatorTrigger(AnimatorTriggers::Success); }

void SensorController::ShowTutorialOverlay(bool show) {
    if (m_tutorialOverlay) m_tutorialOverlay->SetActive(show);
}

void SensorController::OnTriggerEnter2D(Engine::Collider2D& /*other*/) {
    JuggleController* juggle = JuggleController::Instance();
    // Only a falling ball is reported; one that enters the zone on its way up does not count.
    if (juggle && juggle->BallState() == JuggleController::EBallState::Descending) m_controlTap->BallEntersArea();
}

void SensorController::SetAnimatorTrigger(const std::string& trigger) {
    if (auto* animator = GetGameObject()->GetComponent<Engine::Animator>()) animator->SetTrigger(trigger);
}
