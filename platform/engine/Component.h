#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WalkSafeList.h"

namespace Engine {

class GameObject;
class Collider2D;

/// The base of everything placed on a scene object. The engine calls the steps in
/// this order: Awake (created), OnEnable, Start (before the first Update), then every
/// frame FixedUpdate (per physics step), Update, LateUpdate; OnDisable, OnDestroy at
/// the end. Destroying the component cancels its routines and timed calls.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* GetGameObject() const { return m_gameObject; }
    const LifeToken& Life() const { return m_life; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    /// A pointer click on this object's UI element.
    virtual void OnPointerClick() {}

    /// Adopts a routine whose first step has already run; it lives as long as this
    /// component and stops when the object is deactivated.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    std::size_t RunningRoutines() const;

    /// Calls `call` once, `delay` seconds of game time from now, remembered by `name`.
    void Invoke(const std::string& name, std::function<void()> call, float delay);
    template <class T>
    void Invoke(void (T::*method)(), const std::string& name, float delay) {
        Invoke(
            name, [this, method] { (static_cast<T*>(this)->*method)(); }, delay);
    }
    /// First call after `delay`, then every `interval` seconds.
    void InvokeRepeating(const std::string& name, std::function<void()> call, float delay, float interval);
    template <class T>
    void InvokeRepeating(void (T::*method)(), const std::string& name, float delay, float interval) {
        InvokeRepeating(
            name, [this, method] { (static_cast<T*>(this)->*method)(); }, delay, interval);
    }
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

private:
    // The steps the engine drives; the game only overrides the handlers above.
    friend class GameObject;
    friend class World;
    friend class Animator;  // wakes up again when given a new controller
    void RunRoutines();
    void RunInvokes();
    bool Awoken() const { return m_awoken; }
    bool Started() const { return m_started; }
    void MarkStarted() { m_started = true; }

    struct TimedCall {
        std::string name;
        std::function<void()> call;
        double due;
        float interval;      // below zero: once
        bool spent = false;  // a once-call that has been made
    };
    void RefreshEnabledState();
    /// Remembers, for the walk under way, whether the object was active when it began.
    void NoteObjectActivity(bool active);
    bool WasActiveWhenWalkBegan(std::uint64_t walk) const;

    GameObject* m_gameObject = nullptr;
    LifeToken m_life;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledNotified = false;  // OnEnable delivered without a matching OnDisable
    bool m_objectActive = false;     // as last seen by RefreshEnabledState
    bool m_activeWhenWalkBegan = false;
    std::uint64_t m_activityChangedIn = 0;  // the walk it last changed in
    WalkSafeList<Routine> m_routines;
    WalkSafeList<TimedCall> m_invokes;
};

}  // namespace Engine
