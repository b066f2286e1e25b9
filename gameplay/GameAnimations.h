#pragma once
#include <memory>

#include "platform/engine/Math.h"
#include "platform/render/Animator.h"

/// The triggers the set-ups below start their states on.
namespace AnimatorTriggers {
inline constexpr const char* Foot = "Foot";
inline constexpr const char* Knee = "Knee";
inline constexpr const char* Head = "Head";
inline constexpr const char* Idle = "Idle";
inline constexpr const char* GoToIdle = "GoToIdle";
inline constexpr const char* Progress = "Progress";
inline constexpr const char* Success = "Success";
}  // namespace AnimatorTriggers

/// The animator set-ups of the "Game" scene, shared by every animator that plays them.
namespace GameAnimations {

/// Tavik: "idle", "foot", "knee", "head" from the "images/character" frames. The
/// triggers "Foot", "Knee", "Head" and "Idle" start a state from any state; a kick
/// ends in "kick_end", whose behaviour sends the character back to idle. Each kick
/// state plays the kick sound as it starts.
std::shared_ptr<const Engine::AnimatorController> Tavik();

/// A sensor: a gentle idle pulse, a quick squeeze on "Progress", a pop on "Success"
/// (both flash the tap ring); "GoToIdle" starts over.
std::shared_ptr<const Engine::AnimatorController> Sensor();

/// A cloud drifting at `speed` units per second from `start` to `to`, then from `from`
/// to `to` again and again (both ends off screen, so it never pops in).
std::shared_ptr<const Engine::AnimatorController> CloudDrift(Engine::Vec3 start, Engine::Vec3 from, Engine::Vec3 to,
                                                             float speed);

/// A UI element pressing down and back between two anchored positions, for ever.
std::shared_ptr<const Engine::AnimatorController> Press(Engine::Vec3 up, Engine::Vec3 down, float seconds);

/// The crowd's frames "images/scene/crowd_0..2", looping.
std::shared_ptr<const Engine::AnimatorController> Crowd();

}  // namespace GameAnimations
