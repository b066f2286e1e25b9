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
    if (!m_gameObject || World::Current().Building()) return;
    const bool objectActive = m_gameObject->ActiveInHierarchy();
    NoteObjectActivity(objectActive);
    if (objectActive && !m_awoken) {
        m_awoken = true;
        Awake();
    }
    const bool shouldBeEnabled = m_enabled && m_gameObject->ActiveInHierarchy();
    if (shouldBeEnabled && !m_enabledNotified) {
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
    if (routine.Done()) return;
    m_routines.push_back({std::move(routine), false});
}

void Component::StopAllRoutines() {
    if (m_running > 0) {
        for (Slot& slot : m_routines) slot.stopped = true;
    } else {
        m_routines.clear();
    }
}

std::size_t Component::RunningRoutines() const {
    return std::count_if(m_routines.begin(), m_routines.end(),
                         [](const Slot& s) { return !s.stopped && !s.routine.Done(); });
}

void Component::RunRoutines() {
    ++m_running;
    const std::size_t count = m_routines.size();  // routines started now run from the next frame
    for (std::size_t i = 0; i < count; ++i) {
        if (m_routines[i].stopped || !m_routines[i].routine.Ready()) continue;
        m_routines[i].routine.Resume();
    }
    if (--m_running == 0) std::erase_if(m_routines, [](const Slot& s) { return s.stopped || s.routine.Done(); });
}

void Component::Invoke(const std::string& name, std::function<void()> call, float delay) {
    m_invokes.push_back({name, std::move(call), Time::GameTime() + delay, -1.0f});
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> call, float delay, float interval) {
    m_invokes.push_back({name, std::move(call), Time::GameTime() + delay, std::max(interval, 0.0f)});
}

void Component::CancelInvoke(const std::string& name) {
    for (TimedCall& t : m_invokes)
        if (t.name == name) t.cancelled = true;
    if (m_running == 0) std::erase_if(m_invokes, [](const TimedCall& t) { return t.cancelled; });
}

void Component::CancelInvoke() {
    for (TimedCall& t : m_invokes) t.cancelled = true;
    if (m_running == 0) m_invokes.clear();
}

bool Component::IsInvoking(const std::string& name) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(),
                       [&](const TimedCall& t) { return !t.cancelled && t.name == name; });
}

void Component::RunInvokes() {
    if (m_invokes.empty()) return;
    ++m_running;
    const double now = Time::GameTime() + kDueTolerance;
    const std::size_t count = m_invokes.size();  // calls scheduled now wait for a later frame
    for (std::size_t i = 0; i < count; ++i) {
        TimedCall& t = m_invokes[i];
        if (t.cancelled || now < t.due) continue;
        std::function<void()> call = t.call;
        if (t.interval < 0) t.cancelled = true;
        else t.due += std::max<double>(t.interval, Time::FixedDeltaTime());
        call();
    }
    if (--m_running == 0) std::erase_if(m_invokes, [](const TimedCall& t) { return t.cancelled; });
}

}  // namespace Engine
