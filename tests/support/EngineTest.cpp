/*
 * Resets the engine around each test and gives tests helpers to load a scene and to run frames
 * alongside real time.
 */
#include "support/EngineTest.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/services/EngineContext.h"

void EngineTest::SetUp() {
    // A parameterised test's name holds a '/': one folder, not one inside another.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id keeps test runs going on at the same time apart.
    const std::string folder = "pelotrix-test-" + std::to_string(::getpid()) + "-" + name;
    m_dataDir = (std::filesystem::temp_directory_path() / folder).string();
    // The variable counts as set whatever its value, even when empty.
    Engine::EngineContext::ResetForTests(m_dataDir, std::getenv("PELOTRIX_TEST_LOG") != nullptr);
}

void EngineTest::TearDown() { Engine::EngineContext::EndTest(); }

void EngineTest::LoadLayout(const std::function<void()>& layout, const std::string& name) {
    Engine::World::Current().RegisterScene(name, layout);
    Engine::World::Current().LoadSceneNow(name);
}

// Asks done before the first frame, so a condition already met steps none. The limit uses the
// steady clock, which a test's fixed engine clock does not stop.
bool EngineTest::StepUntilReal(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
