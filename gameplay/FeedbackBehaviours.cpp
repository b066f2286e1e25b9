/*
 * Turns the entry into an animator state into feedback, a kick sound or a ring at the animated
 * object's position, and does nothing while the object that would give it is absent.
 */
#include "gameplay/FeedbackBehaviours.h"

#include "gameplay/TapFeedback.h"
#include "platform/engine/GameObject.h"
#include "shell/SoundPlayer.h"

void KickSoundBehaviour::OnStateEnter(Engine::Animator& /*animator*/, const Engine::AnimationState& /*state*/,
                                      int /*layer*/) {
    if (SoundPlayer* sounds = SoundPlayer::Instance()) sounds->PlayKick();
}

void TapRingBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimationState& /*state*/,
                                    int /*layer*/) {
    if (TapFeedback* feedback = TapFeedback::Current()) feedback->Ring(animator.GetGameObject()->Position(), m_lastTap);
}
