/*
 * Sets up, tears down and resets the engine's global services in a fixed order. A game run goes
 * through Start, OpenDataFolder and Stop; a test goes through ResetForTests and EndTest, which
 * share the folder name remembered in TestDataDir.
 */
#include "platform/services/EngineContext.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Notifications.h"
#include "platform/services/PlatformSystems.h"
#include "platform/services/Preferences.h"
#include "platform/services/RewardedAds.h"

namespace Engine {
namespace {

std::string& TestDataDir() {
    static std::string dir;
    return dir;
}

std::vector<std::function<void()>>& PendingTestResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

void RunPendingTestResets() {
    std::vector<std::function<void()>> resets;
    // The list is emptied before anything runs, so a reset that registers another one adds it for
    // the next round and does not disturb this loop.
    resets.swap(PendingTestResets());
    for (const auto& reset : resets) reset();
}

void UseEmptyDataFolder(const std::string& dir) {
    TestDataDir() = dir;
    // Removal comes first because SetDataPath creates the folder again, and Load must then find no
    // reminders from an earlier test.
    std::filesystem::remove_all(dir);
    Files::SetDataPath(dir);
    LocalNotifications::Service().Load();
}

}  // namespace

void EngineContext::Start(bool headless) {
    Device::SetHeadless(headless);
    InstallPlatformSystems();
}

void EngineContext::OpenDataFolder(std::unique_ptr<Preferences> store) {
    // Replaces the current store, so the preferences are in place before the reminders load.
    Preferences::Install(std::move(store));
    LocalNotifications::Service().Load();
}

void EngineContext::Stop() {
    Application::Current().Quit();
    // Flushed after Quit, so that reminders scheduled by the quit notification are written too.
    LocalNotifications::Service().Flush();
    Preferences::Install(std::make_unique<Preferences>());
}

void EngineContext::ResetForTests(const std::string& dataDir, bool console) {
    InstallPlatformSystems();
    Application::Current().Reset();
    // These run once the application is reset, but before the preferences, clock and data folder
    // are replaced below.
    RunPendingTestResets();
    Device::Install(std::make_unique<DeviceBackend>());  // knows nothing of the machine
    Device::SetHeadless(true);
    Device::OverridePlatform(std::nullopt);
    Log::SetConsole(console);
    Log::SetCapture(true);
    Log::ClearCaptured();
    Random::Seed(1);
    RewardedAds::Service().Reset();
    Clock::SetFixed(std::nullopt);
    Preferences::Install(std::make_unique<Preferences>());
    UseEmptyDataFolder(dataDir);
}

void EngineContext::EndTest() {
    Application::Current().Reset();
    Preferences::Install(std::make_unique<Preferences>());
    Clock::SetFixed(std::nullopt);
    std::error_code ec;
    // The error code form keeps a failed removal from throwing at the end of a test.
    std::filesystem::remove_all(TestDataDir(), ec);
}

void EngineContext::AtNextResetForTests(std::function<void()> reset) {
    PendingTestResets().push_back(std::move(reset));
}

}  // namespace Engine
