#pragma once
#include "platform/engine/Input.h"
#include "platform/engine/WalkSafeList.h"

namespace Engine {

/// A device service that takes part in the frame (physics, interface, audio, rendering).
class System {
public:
    virtual ~System() = default;
    /// After the frame's input is known, before any component runs.
    virtual void OnInput() {}
    /// One physics step, before the components' FixedUpdate.
    virtual void OnFixedStep() {}
    /// After the frame's structural changes, before rendering.
    virtual void OnEndFrame() {}
    virtual void OnRender() {}
    /// The app went to the background (true) or came back (false).
    virtual void OnPause(bool /*paused*/) {}
};

/// Runs frames in a fixed order: input, starts, physics steps, Update, routines and
/// timed calls, LateUpdate, deferred destroys and scene loads, the starts of what
/// they brought, rendering, then one commit of the preferences store.
class Application {
public:
    /// The current engine's.
    static Application& Current();

    /// A system added during a frame takes part from the next step that walks the systems.
    void AddSystem(System* system);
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
    WalkSafeList<System> m_systems;
    double m_accumulator = 0;
    bool m_paused = false;
    bool m_quitRequested = false;
};

}  // namespace Engine
