/*
 * Registers the UI event, physics and reminder singletons with the current application, in that
 * order; a static flag turns later calls into no-ops.
 */
#include "platform/services/PlatformSystems.h"

#include "platform/engine/Application.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Notifications.h"
#include "platform/ui/EventSystem.h"

namespace Engine {

void InstallPlatformSystems() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Application& app = Application::Current();
    app.AddSystem(&EventSystem::Instance());
    app.AddSystem(&PhysicsWorld::Instance());
    app.AddSystem(&LocalNotifications::Service());
}

}  // namespace Engine
