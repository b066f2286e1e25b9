#include "app/Game.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>

#include "app/WindowLoop.h"
#include "countries/Countries.h"
#include "countries/Ranking.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/QaReporter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/services/DataFolderLock.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/ResourceRoots.h"
#include "platform/services/Resources.h"
#include "platform/services/WebRequest.h"
#include "scenes/Scenes.h"

namespace {

using namespace Engine;

// A second game on the same folder would overwrite this one's progress: it stops here.
bool OpenDataFolder(Runtime& engine, const Options& options, DataFolderLock& lock) {
    const std::string dir = options.dataDir.empty() ? Device::DefaultDataPath() : options.dataDir;
    if (!Files::SetDataPath(dir) || !lock.Take(Files::DataPath())) return false;
    Log::OpenFile(dir + "/pelotrix.log");
    engine.OpenDataFolder(OpenPreferencesStore(dir));
    return true;
}

void LogStart(const std::string& renderer) {
    Log::Info(std::string("Pelotrix ") + PELOTRIX_VERSION + " started, renderer: " + renderer +
              ", data folder: " + Files::DataPath());
}

// Without its resources the game would show a blank screen: fail, naming where it looked.
bool FindResources(const Options& options) {
    Resources::SetRoots(FindResourceRoots(options.resourceDir));
    std::string looked;
    for (const std::string& root : Resources::Roots()) looked += (looked.empty() ? "" : ", ") + root;
    if (!Resources::Exists("Localization/en.json")) {
        Log::Error("Resources not found in " + looked + " (--resource-dir DIR names them)");
        return false;
    }
    Log::Info("Resources: " + looked);
    return true;
}

// The options hold what the command line, environment and configuration files say; else the build's default.
void ApplyNetworkOptions(const Options& options) {
    const std::string url = options.rankingUrl.empty() ? PELOTRIX_RANKING_URL : options.rankingUrl;
    Ranking::SetServerUrl(url);
    if (!options.caFile.empty()) WebRequest::SetCaFile(options.caFile);
    Log::Info("Ranking server: " + url + (options.caFile.empty() ? "" : ", CA file " + options.caFile));
}

// Chooses a country as the menu's list would, but leaves the stored choice alone
// when the name is unknown.
void ApplyCountryOption(const std::string& name) {
    if (name.empty()) return;
    if (!Countries::FindCountryByName(name)) {
        Log::Info("SelectCountry country not found: " + name);
        return;
    }
    Countries::Instance()->SelectCountry(name, false);
}

int RunHeadless(const Options& options) {
    HeadlessBackend backend;
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (Application::Current().QuitRequested()) break;
        backend.Step(1, options.fixedDt);
        if (options.exitAfterFirstFrame) break;
        if (options.realtime) {
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.fixedDt));
            std::this_thread::sleep_until(next);
        }
    }
    return 0;
}

}  // namespace

int RunGame(const Options& options) {
    // On the heap: in the browser the frame loop goes on after this call's stack is left.
    auto engine = std::make_unique<Runtime>(RuntimeSettings{.headless = options.headless, .seed = options.seed});
    // SDL answers the device queries in headless runs too: same language and data folder.
    Device::Install(std::make_unique<SdlDevice>());
    DataFolderLock lock;
    if (!OpenDataFolder(*engine, options, lock) || !FindResources(options)) return 1;
    ApplyNetworkOptions(options);
    RegisterScenes();
    if (!World::Current().HasScene(options.scene)) {
        Log::Error("Unknown scene: " + options.scene);
        return 2;
    }
    // The first scene loads once the window, screen size and sound device are there.
    auto start = [&options](const std::string& renderer) {
        LogStart(renderer);
        World::Current().LoadSceneNow(options.scene);
        ApplyCountryOption(options.country);
        if (options.qa) QaReporter::Install();
        if (options.autoplay > 0) AutoPlayer::Play(options.autoplay, options.seed.value_or(std::random_device{}()));
    };
    int code = 0;
    if (options.headless) {
        start("none (headless)");
        code = RunHeadless(options);
    } else {
        code = RunWindow(options, start);
    }
    engine->Stop();
    Log::OpenFile("");
    return code;
}
