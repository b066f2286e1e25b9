/*
 * A small state machine advances a clock, picks transitions and writes the resulting sprite,
 * position and scale to the object. Update adds the scaled frame time, follows pending transitions
 * through Enter, and ends with Apply, which derives the whole pose from the state and its elapsed
 * time. The current state is a pointer into the shared controller's data, so that data must stay
 * alive and its state list unchanged while it plays.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// An explicit length wins; otherwise 6 frames at 0.1 seconds give 0.6 seconds.
float AnimationState::Length() const { return length > 0 ? length : float(frames.size()) * frameTime; }

const AnimationState* AnimatorController::Find(const std::string& name) const {
    for (const AnimationState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    // The old pointer refers to the previous controller's states. Clearing it also lets Awake
    // enter the new default state; before the component has awoken, that waits for the regular
    // Awake.
    m_state = nullptr;
    if (Awoken()) Awake();
}

void Animator::Awake() {
    // A state already chosen through Play is kept rather than restarted with the default.
    if (!m_controller || m_state) return;
    if (const AnimationState* s = m_controller->Find(m_controller->defaultState)) Enter(*s);
}

void Animator::SetTrigger(const std::string& name) { m_triggers.insert(name); }
void Animator::ResetTrigger(const std::string& name) { m_triggers.erase(name); }

void Animator::Play(const std::string& state) {
    if (!m_controller) return;
    if (const AnimationState* s = m_controller->Find(state)) Enter(*s);
}

void Animator::StopPlayback() { m_stopped = true; }

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return m_state ? m_state->name : none;
}

// Set triggers are checked first and win over an end-of-state transition; within each group, the
// first match in list order wins. The caller must ensure that a controller and a current state
// exist.
const AnimatorTransition* Animator::PendingTransition() const {
    for (const AnimatorTransition& t : m_controller->transitions) {
        if (!t.from.empty() && t.from != m_state->name) continue;
        if (!t.trigger.empty() && m_triggers.count(t.trigger)) return &t;
    }
    // Looping states never finish, so they can be left only by a trigger or by Play.
    if (m_state->loop || m_stateTime < m_state->Length()) return nullptr;
    for (const AnimatorTransition& t : m_controller->transitions)
        if (t.trigger.empty() && t.from == m_state->name) return &t;
    return nullptr;
}

void Animator::Update() {
    if (!m_controller || !m_state) return;
    // Stopping holds the clock only; triggers can still cause a transition below.
    if (!m_stopped) m_stateTime += Time::DeltaTime() * m_speed;
    // A chain of instant transitions ends after a few hops rather than looping forever.
    for (int hops = 0; hops < 8; ++hops) {
        const AnimatorTransition* t = PendingTransition();
        const AnimationState* next = t ? m_controller->Find(t->to) : nullptr;
        if (!next) break;
        // A trigger is used up only once its target state has been found. Erasing it before Enter
        // lets a behaviour set it again for a later transition.
        if (!t->trigger.empty()) m_triggers.erase(t->trigger);
        Enter(*next);
    }
    Apply();
}

void Animator::Enter(const AnimationState& state) {
    m_state = &state;
    m_stateTime = 0;
    m_stopped = false;
    // The first pose is shown and the clock and stop flag are reset before behaviours run, so a
    // behaviour that stops playback or starts another state has the last word.
    Apply();
    for (const auto& behaviour : state.behaviours) behaviour->OnStateEnter(*this, state, 0);
}

void Animator::Apply() {
    const AnimationState& s = *m_state;
    const float length = s.Length();
    // With a length of 0.6, a looping time of 1.45 wraps to 0.25, which at 0.1 seconds per frame
    // selects index 2.
    const float t = s.loop && length > 0 ? std::fmod(m_stateTime, length) : m_stateTime;
    if (!s.frames.empty()) {
        std::size_t index = s.frameTime > 0 ? std::size_t(t / s.frameTime) : 0;
        // A finished non-looping state runs past its frames, so it holds the last one.
        if (index >= s.frames.size()) index = s.frames.size() - 1;
        if (auto* renderer = GetGameObject()->GetComponent<SpriteRenderer>()) renderer->SetSprite(s.frames[index]);
        else if (auto* image = GetGameObject()->GetComponent<Image>()) image->SetSprite(s.frames[index]);
    }
    // A state without length counts as complete, so its motion and scale go straight to their end
    // values.
    const float p = length > 0 ? Clamp01(t / length) : 1;
    GameObject* object = GetGameObject();
    if (s.moveFrom && s.moveTo) {
        const Vec3 a = *s.moveFrom, b = *s.moveTo;
        const Vec3 at{a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p, a.z + (b.z - a.z) * p};
        // UI elements move in canvas units, world objects in world units.
        if (auto* rect = object->GetComponent<RectTransform>()) rect->SetAnchoredPosition({at.x, at.y});
        else object->SetLocalPosition(at);
    }
    if (s.scaleFrom && s.scaleTo) {
        const Vec2 a = *s.scaleFrom, b = *s.scaleTo;
        object->SetLocalScale({a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p});
    }
}

}  // namespace Engine
