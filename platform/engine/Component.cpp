/*
 * Turns changes of enabled state and object activity into Awake, OnEnable and OnDisable calls, and
 * runs a component's routines and timed calls. SetEnabled here and activation changes in
 * GameObject all end in RefreshEnabledState, which compares the wanted state with the one last
 * notified. Routines and timed calls sit in walk-safe lists, where finished entries are removed
 * only after the walk over them.
 */
#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {
// Timed calls and routine waits share the same rounding tolerance.
constexpr double kDueTolerance = 1e-6;
}  // namespace

Component::Component() : m_life(std::make_shared<int>(0)) {}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    RefreshEnabledState();
}

bool Component::IsActiveAndEnabled() const { return m_enabled && m_gameObject && m_gameObject->ActiveInHierarchy(); }

void Component::RefreshEnabledState() {
    // Nothing is delivered while the world is being built, so a later refresh has to bring the
    // first Awake and OnEnable.
    if (!m_gameObject || World::Current().Building()) return;
    const bool objectActive = m_gameObject->ActiveInHierarchy();
    NoteObjectActivity(objectActive);
    if (objectActive && !m_awoken) {
        m_awoken = true;
        Awake();
    }
    // Activity is read again here because Awake may have deactivated the object or disabled this
    // component.
    const bool shouldBeEnabled = m_enabled && m_gameObject->ActiveInHierarchy();
    if (shouldBeEnabled && !m_enabledNotified) {
        // The flag is set before the handler runs: if OnEnable disables the component, the nested
        // refresh sees it as notified and delivers the matching OnDisable.
        m_enabledNotified = true;
        if (!m_started) World::Current().NoteStartPending();
        OnEnable();
    } else if (!shouldBeEnabled && m_enabledNotified) {
        m_enabledNotified = false;
        OnDisable();
    }
    // Routines belong to a live object: deactivating it stops them.
    if (!m_gameObject->ActiveInHierarchy()) StopAllRoutines();
}

// A walk visits what was active when it began, as if it had copied the list then.
void Component::NoteObjectActivity(bool active) {
    if (active == m_objectActive) return;
    const std::uint64_t walk = World::Current().CurrentWalk();
    // Only the first change within a walk saves the old value. An object switched off and on again
    // during walk 7 still answers that it was active when walk 7 began. Walk 0 means none is under
    // way.
    if (walk != 0 && m_activityChangedIn != walk) {
        m_activityChangedIn = walk;
        m_activeWhenWalkBegan = m_objectActive;
    }
    m_objectActive = active;
}

bool Component::WasActiveWhenWalkBegan(std::uint64_t walk) const {
    return m_activityChangedIn == walk ? m_activeWhenWalkBegan : m_objectActive;
}

void Component::StartRoutine(Routine routine) {
    if (!routine.Done()) m_routines.Add(std::move(routine));
}

void Component::StopAllRoutines() { m_routines.Clear(); }

std::size_t Component::RunningRoutines() const {
    return m_routines.Count([](const Routine& r) { return !r.Done(); });
}

void Component::RunRoutines() {
    m_routines.ForEach([](Routine& r) {
        if (r.Ready()) r.Resume();
    });
    m_routines.RemoveIf([](const Routine& r) { return r.Done(); });
}

void Component::Invoke(const std::string& name, std::function<void()> call, float delay) {
    // The interval of -1 marks a once-call; repeating calls are held at zero or above so they
    // can't be mistaken for one.
    m_invokes.Add({name, std::move(call), Time::GameTime() + delay, -1.0f});
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> call, float delay, float interval) {
    m_invokes.Add({name, std::move(call), Time::GameTime() + delay, std::max(interval, 0.0f)});
}

void Component::CancelInvoke(const std::string& name) {
    m_invokes.RemoveIf([&name](const TimedCall& t) { return t.name == name; });
}

void Component::CancelInvoke() { m_invokes.Clear(); }

bool Component::IsInvoking(const std::string& name) const {
    return m_invokes.Find([&name](const TimedCall& t) { return !t.spent && t.name == name; }) != nullptr;
}

void Component::RunInvokes() {
    if (m_invokes.Empty()) return;
    // The tolerance lets a call due at 2.0 run when rounding has left the clock a hair below it.
    const double now = Time::GameTime() + kDueTolerance;
    m_invokes.ForEach([now](TimedCall& t) {
        if (t.spent || now < t.due) return;
        // The entry is settled before its call is made, so IsInvoking inside a once-call no longer
        // finds it. A repeating call moves on from its due time, not from now: due at 1.0 with
        // interval 0.5, it is next due at 1.5 even if run late. It is made at most once per run,
        // and the step is never shorter than a physics step.
        if (t.interval < 0) t.spent = true;
        else t.due += std::max<double>(t.interval, Time::FixedDeltaTime());
        t.call();
    });
    m_invokes.RemoveIf([](const TimedCall& t) { return t.spent; });
}

}  // namespace Engine
