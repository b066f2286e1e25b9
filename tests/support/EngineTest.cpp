#include "support/EngineTest.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/services/EngineContext.h"

void EngineTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_dataDir =
        (std::filesystem::temp_directory_path() / ("pelotrix-test-" + std::to_string(::getpid()) + "-" + info->name()))
            .string();
    Engine::EngineContext::ResetForTests(m_dataDir, std::getenv("PELOTRIX_TEST_LOG") != nullptr);
}

void EngineTest::TearDown() { Engine::EngineContext::EndTest(); }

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
