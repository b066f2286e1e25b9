// The character's kick after each booked touch, and its way back to idle.
#include "gameplay/GameAnimations.h"
#include "gameplay/JuggleController.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

void JuggleController::PlayKickAnimation() {
    m_characterSpriteRenderer->SetFlipX(false);
    switch (m_nextAnimationState) {
        case ECharacterAnimationState::RightFoot:
            m_characterAnimator->SetTrigger(AnimatorTriggers::Foot);
            m_characterSpriteRenderer->SetFlipX(true);
            break;
        case ECharacterAnimationState::LeftFoot: m_characterAnimator->SetTrigger(AnimatorTriggers::Foot); break;
        case ECharacterAnimationState::RightKnee:
            m_characterAnimator->SetTrigger(AnimatorTriggers::Knee);
            m_characterSpriteRenderer->SetFlipX(true);
            break;
        case ECharacterAnimationState::LeftKnee: m_characterAnimator->SetTrigger(AnimatorTriggers::Knee); break;
        case ECharacterAnimationState::Head: m_characterAnimator->SetTrigger(AnimatorTriggers::Head); break;
        default: m_characterAnimator->SetTrigger(AnimatorTriggers::Idle); break;
    }
}

void JuggleController::ReturnToIdleAnimation() {
    // A controller made on demand outside the round has no character to move.
    if (!m_characterSpriteRenderer || !m_characterAnimator) return;
    m_characterSpriteRenderer->SetFlipX(false);
    m_characterAnimator->SetTrigger(AnimatorTriggers::Idle);
}
