#pragma once
#include "platform/render/Animator.h"

/// On the character's kick states: each kick is heard.
class KickSoundBehaviour : public Engine::StateBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimationState& state, int layer) override;
};

/// On a sensor's tap states ("progress" for a tap still wanting more, "success" for the
/// last): the zone flashes a ring through the scene's TapFeedback.
class TapRingBehaviour : public Engine::StateBehaviour {
public:
    explicit TapRingBehaviour(bool lastTap) : m_lastTap(lastTap) {}
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimationState& state, int layer) override;

private:
    bool m_lastTap;
};
