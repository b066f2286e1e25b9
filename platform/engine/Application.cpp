/*
 * Drives each frame through the registered systems and the current world. Time and input are set
 * before any phase runs, so every system and component of the frame reads the same values. Systems
 * are called by phase, with the world's own steps in between.
 */
#include "platform/engine/Application.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/Preferences.h"

namespace Engine {

Application& Application::Current() { return Runtime::Current().App(); }

void Application::AddSystem(Phase phase, System* system) { m_systems[std::size_t(phase)].Add(system); }

void Application::RemoveSystem(System* system) {
    for (WalkSafeList<System*>& phase : m_systems) phase.Remove(system);
}

void Application::RunPhase(Phase phase) {
    m_systems[std::size_t(phase)].ForEach([](System* s) { s->Run(); });
}

void Application::RunFrame(float deltaTime, InputFrame input) {
    if (input.quitRequested) m_quitRequested = true;
    // The cap also bounds the physics loop below, since one frame can add no more than 0.1 seconds
    // to it.
    const float dt = std::clamp(deltaTime, 0.0f, MaxDeltaTime());
    World& world = World::Current();
    Time::BeginFrame(dt);
    Input::BeginFrame(std::move(input));
    RunPhase(Phase::Input);
    RunPhase(Phase::Network);
    RunPhase(Phase::UI);
    world.RunStarts();
    m_accumulator += dt;
    // The remainder carries over: with a fixed step of 0.02, a frame of 0.05 runs two steps and
    // leaves 0.01. A short frame may run none.
    while (m_accumulator >= Time::FixedDeltaTime()) {
        m_accumulator -= Time::FixedDeltaTime();
        RunPhase(Phase::Physics);
        world.RunFixedUpdate();
    }
    world.RunUpdate();
    world.RunRoutinesAndInvokes();
    world.RunLateUpdate();
    world.ApplyDeferred();
    // What the frame loaded or switched on starts before it is first drawn or heard.
    world.RunStarts();
    RunPhase(Phase::Gameplay);
    RunPhase(Phase::Render);
    Preferences::Store().Commit();
}

void Application::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    for (WalkSafeList<System*>& phase : m_systems) phase.ForEach([paused](System* s) { s->OnPause(paused); });
}

void Application::Quit() {
    World::Current().NotifyQuit();
    // Committed after the quit handlers, so what they stored is written too.
    Preferences::Store().Commit();
    World::Current().Clear();
}

}  // namespace Engine
