#include "app/Game.h"

#include <memory>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Notifications.h"
#include "platform/services/PlatformSystems.h"
#include "platform/services/SqlitePreferences.h"
#include "scenes/Scenes.h"

namespace {

using namespace Engine;

bool OpenDataFolder(const Options& options) {
    const std::string dir = options.dataDir.empty() ? Device::DefaultDataPath() : options.dataDir;
    if (!Files::SetDataPath(dir)) return false;
    Log::OpenFile(dir + "/pelotrix.log");
    Preferences::Install(std::make_unique<SqlitePreferences>(dir + "/prefs.sqlite"));
    LocalNotifications::Service().Load();
    return true;
}

void RunHeadless(const Options& options) {
    HeadlessBackend backend;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (Application::Current().QuitRequested()) break;
        backend.Step(1, options.fixedDt);
    }
}

}  // namespace

int RunGame(const Options& options) {
    Device::SetHeadless(options.headless);
    InstallPlatformSystems();
    if (!OpenDataFolder(options)) return 1;
    if (options.seed) Random::Seed(*options.seed);
    RegisterScenes();
    World::Current().LoadSceneNow(options.scene);
    RunHeadless(options);
    Application::Current().Quit();
    Preferences::Install(std::make_unique<Preferences>());
    Log::OpenFile("");
    return 0;
}
