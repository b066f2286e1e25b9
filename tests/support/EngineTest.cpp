#include "support/EngineTest.h"

#include <unistd.h>

#include <cstdlib>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Notifications.h"
#include "platform/services/PlatformSystems.h"
#include "platform/services/Preferences.h"
#include "platform/services/RewardedAds.h"

void EngineTest::SetUp() {
    Engine::InstallPlatformSystems();
    Engine::Application::Current().Reset();
    Engine::Device::Install(std::make_unique<Engine::DeviceBackend>());
    Engine::Device::SetHeadless(true);
    Engine::Device::OverridePlatform(std::nullopt);
    Engine::Log::SetConsole(std::getenv("PELOTRIX_TEST_LOG") != nullptr);
    Engine::Log::SetCapture(true);
    Engine::Log::ClearCaptured();
    Engine::Random::Seed(1);
    Engine::RewardedAds::Service().Reset();
    Engine::Clock::SetFixed(std::nullopt);
    Engine::Preferences::Install(std::make_unique<Engine::Preferences>());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_dataDir = (std::filesystem::temp_directory_path() /
                 ("pelotrix-test-" + std::to_string(::getpid()) + "-" + info->name())).string();
    std::filesystem::remove_all(m_dataDir);
    Engine::Files::SetDataPath(m_dataDir);
    Engine::LocalNotifications::Service().Load();
}

void EngineTest::TearDown() {
    Engine::Application::Current().Reset();
    Engine::Preferences::Install(std::make_unique<Engine::Preferences>());
    Engine::Clock::SetFixed(std::nullopt);
    std::error_code ec;
    std::filesystem::remove_all(m_dataDir, ec);
}

void EngineTest::LoadLayout(const std::function<void()>& layout, const std::string& name) {
    Engine::World::Current().RegisterScene(name, layout);
    Engine::World::Current().LoadSceneNow(name);
}

bool EngineTest::StepUntilReal(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
