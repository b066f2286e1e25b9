/*
 * On entering its animator state, asks the current juggle controller, if there is one, for the
 * idle animation.
 */
#include "gameplay/TavikAnimationBehavior.h"

#include "gameplay/JuggleController.h"

void TavikAnimationBehavior::OnStateEnter(Engine::Animator& /*animator*/, const Engine::AnimationState& /*state*/,
                                          int /*layer*/) {
    if (JuggleController* juggle = JuggleController::Instance()) juggle->ReturnToIdleAnimation();
}
