#pragma once
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"

namespace Engine {

/// The smallest and largest local scale the object's animator gives it (per axis,
/// the larger of the two); none when nothing animates its scale.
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

}  // namespace Engine
