#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/services/Resources.h"

namespace Engine {

class Animator;
struct AnimationState;

/// A script attached to animator states; told when the animator enters them.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimationState& /*state*/, int /*layer*/) {}
};

/// One state: sprite frames shown in turn and/or a motion of the object's local
/// position (anchored position for UI elements) and scale over the state's length.
struct AnimationState {
    std::string name;
    std::vector<Sprite> frames;
    float frameTime = 0.1f;  // seconds per frame
    float length = 0;        // seconds; 0: frames x frameTime
    bool loop = true;
    std::optional<Vec3> moveFrom, moveTo;    // local positions
    std::optional<Vec2> scaleFrom, scaleTo;  // local scales
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;

    float Length() const;
};

/// A change of state: on a trigger (from a state, or from any state when `from` is
/// empty), or at the end of a non-looping state when `trigger` is empty.
struct AnimatorTransition {
    std::string from;
    std::string trigger;
    std::string to;
};

/// The data of a state machine, shared by the animators that play it.
struct AnimatorController {
    std::vector<AnimationState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    const AnimationState* Find(const std::string& name) const;
};

/// Plays an AnimatorController on its object: frames go to the SpriteRenderer or
/// Image on the same object, motion to the object's transform. Triggers stay set
/// until a transition uses them.
class Animator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return m_controller.get(); }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return m_triggers.count(name) > 0; }
    /// Plays a state from its beginning (layer 0), resuming a stopped animator.
    void Play(const std::string& state);
    /// Holds the current frame until the next Play or transition.
    void StopPlayback();
    /// Plays on from the held frame.
    void StartPlayback() { m_stopped = false; }
    bool Stopped() const { return m_stopped; }
    /// 1 is normal speed; 0 freezes the animation.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    const std::string& CurrentStateName() const;
    /// Seconds spent in the current state (scaled by speed).
    float StateTime() const { return m_stateTime; }

    void Awake() override;
    void Update() override;

private:
    void Enter(const AnimationState& state);
    void Apply();
    const AnimatorTransition* PendingTransition() const;

    std::shared_ptr<const AnimatorController> m_controller;
    const AnimationState* m_state = nullptr;
    std::set<std::string> m_triggers;
    float m_stateTime = 0;
    float m_speed = 1;
    bool m_stopped = false;
};

}  // namespace Engine
