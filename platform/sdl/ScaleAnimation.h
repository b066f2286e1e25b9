#pragma once
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"

namespace Engine {

/// The smallest and largest local scale the object's own animator gives it (per
/// axis, the larger of the two); none when it does not animate its scale.
inline std::optional<std::pair<float, float>> AnimatedScaleRange(const GameObject& object) {
    const auto* animator = object.GetComponent<Animator>();
    const AnimatorController* controller = animator ? animator->Controller() : nullptr;
    if (!controller) return std::nullopt;
    std::optional<std::pair<float, float>> range;
    for (const AnimationState& state : controller->states) {
        if (!state.scaleFrom || !state.scaleTo) continue;
        for (const Vec2 s : {*state.scaleFrom, *state.scaleTo}) {
            const float v = std::max(std::abs(s.x), std::abs(s.y));
            range = range ? std::pair{std::min(range->first, v), std::max(range->second, v)} : std::pair{v, v};
        }
    }
    return range;
}

/// How much smaller and bigger than now the animators of the object and its parents
/// can make it; none when none of them animates a scale.
inline std::optional<std::pair<float, float>> AnimatedScaleFactors(const GameObject& object) {
    std::optional<std::pair<float, float>> factors;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const auto range = AnimatedScaleRange(*o);
        if (!range) continue;
        const float now = std::max({std::abs(o->LocalScale().x), std::abs(o->LocalScale().y), 1e-3f});
        const std::pair<float, float> f{range->first / now, range->second / now};
        factors = factors ? std::pair{factors->first * f.first, factors->second * f.second} : f;
    }
    return factors;
}

}  // namespace Engine
