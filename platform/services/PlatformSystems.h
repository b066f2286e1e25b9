#pragma once

namespace Engine {

/// Adds the engine's own systems (UI events, physics, reminders, web requests) to the
/// application, once per process.
void InstallPlatformSystems();

}  // namespace Engine
