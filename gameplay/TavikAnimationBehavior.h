#pragma once
#include "platform/render/Animator.h"

/// Placed on the character's animator states that end a kick: entering one sends the
/// character back to idle, unmirrored.
class TavikAnimationBehavior : public Engine::StateBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimationState& state, int layer) override;
};
