/*
 * Gives each test its own engine and data folder. SetUp chooses the folder and turns on log
 * capture before NewEngine builds the runtime; TearDown goes through EndEngine. A test may call
 * either again midway to act out a restart or a shutdown.
 */
#include "support/EngineTest.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/engine/World.h"
#include "platform/services/Files.h"
#include "platform/services/Preferences.h"

void EngineTest::SetUp() {
    // A parameterised test's name holds a '/': one folder, not one inside another.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id keeps test processes running side by side out of each other's folders.
    const std::string folder = "pelotrix-test-" + std::to_string(::getpid()) + "-" + name;
    m_dataDir = (std::filesystem::temp_directory_path() / folder).string();
    // The log is the process's: each test sees only its own lines.
    Engine::Log::SetConsole(std::getenv("PELOTRIX_TEST_LOG") != nullptr);
    Engine::Log::SetCapture(true);
    NewEngine();
}

void EngineTest::TearDown() { EndEngine(); }

void EngineTest::NewEngine() {
    // Destroying the old runtime first means two never overlap, and the lines it logs while ending
    // are cleared next.
    m_engine.reset();
    Engine::Log::ClearCaptured();
    m_engine = std::make_unique<Engine::Runtime>(Engine::RuntimeSettings{.headless = true, .seed = 1});
    std::filesystem::remove_all(m_dataDir);
    Engine::Files::SetDataPath(m_dataDir);
    m_engine->OpenDataFolder(std::make_unique<Engine::Preferences>());
}

void EngineTest::EndEngine() {
    m_engine.reset();
    std::error_code ec;
    // The error_code overload doesn't throw, and a missing folder is no error, so TearDown can
    // follow an explicit EndEngine.
    std::filesystem::remove_all(m_dataDir, ec);
}

void EngineTest::LoadLayout(const std::function<void()>& layout, const std::string& name) {
    Engine::World::Current().RegisterScene(name, layout);
    Engine::World::Current().LoadSceneNow(name);
}

bool EngineTest::StepUntilReal(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the clock, so one met by the last step still returns true.
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
