#pragma once
#include <array>
#include <cstddef>

#include "platform/engine/Input.h"
#include "platform/engine/WalkSafeList.h"

namespace Engine {

/// Where a system takes part in the frame. The frame runs the phases in this order,
/// the systems of a phase in the order they were added.
enum class Phase {
    Input,     ///< the frame's input is known: what makes or rewrites it (scripted taps)
    Network,   ///< answers to web requests come in
    UI,        ///< pointer presses reach the interface, which may take them from the world
    Physics,   ///< every physics step, before the components' FixedUpdate
    Gameplay,  ///< after the components' steps and the frame's structural changes (reminders due)
    Render,
};

/// A device service that takes part in the frame (input, physics, interface, rendering, ...).
class System {
public:
    virtual ~System() = default;
    /// Its step, once in each run of its phase.
    virtual void Run() = 0;
    /// The app went to the background (true) or came back (false).
    virtual void OnPause(bool /*paused*/) {}
};

/// Runs frames in a fixed order: input, network and interface phases, the components'
/// starts, physics steps (the physics phase, then FixedUpdate), Update, routines and
/// timed calls, LateUpdate, deferred destroys and scene loads, the starts of what they
/// brought, the gameplay phase, rendering, then one commit of the preferences store.
class Application {
public:
    /// The current engine's.
    static Application& Current();

    /// A system added during a frame first runs in the next run of its phase.
    void AddSystem(Phase phase, System* system);
    void RemoveSystem(System* system);

    void RunFrame(float deltaTime, InputFrame input);
    void SetPaused(bool paused);
    bool Paused() const { return m_paused; }

    /// Sends the quit notification, commits the store and clears the world.
    void Quit();
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    /// The longest frame the game accepts; longer ones are cut to it.
    static constexpr float MaxDeltaTime() { return 0.1f; }

private:
    void RunPhase(Phase phase);

    static constexpr std::size_t kPhases = std::size_t(Phase::Render) + 1;
    std::array<WalkSafeList<System*>, kPhases> m_systems;
    double m_accumulator = 0;
    bool m_paused = false;
    bool m_quitRequested = false;
};

}  // namespace Engine
