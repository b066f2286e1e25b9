#include "platform/engine/Application.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/Preferences.h"

namespace Engine {

Application& Application::Current() { return Runtime::Current().App(); }

void Application::AddSystem(System* system) { m_systems.Add(system); }

void Application::RemoveSystem(System* system) { m_systems.Remove(system); }

void Application::RunFrame(float deltaTime, InputFrame input) {
    if (input.quitRequested) m_quitRequested = true;
    const float dt = std::clamp(deltaTime, 0.0f, MaxDeltaTime());
    World& world = World::Current();
    Time::BeginFrame(dt);
    Input::BeginFrame(std::move(input));
    m_systems.ForEach([&](System& s) { s.OnInput(); });
    world.RunStarts();
    m_accumulator += dt;
    while (m_accumulator >= Time::FixedDeltaTime()) {
        m_accumulator -= Time::FixedDeltaTime();
        m_systems.ForEach([&](System& s) { s.OnFixedStep(); });
        world.RunFixedUpdate();
    }
    world.RunUpdate();
    world.RunRoutinesAndInvokes();
    world.RunLateUpdate();
    world.ApplyDeferred();
    // What the frame loaded or switched on starts before it is first drawn or heard.
    world.RunStarts();
    m_systems.ForEach([&](System& s) { s.OnEndFrame(); });
    m_systems.ForEach([&](System& s) { s.OnRender(); });
    Preferences::Store().Commit();
}

void Application::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    m_systems.ForEach([&](System& s) { s.OnPause(paused); });
}

void Application::Quit() {
    World::Current().NotifyQuit();
    Preferences::Store().Commit();
    World::Current().Clear();
}

}  // namespace Engine
