#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"
#include "platform/headless/HeadlessBackend.h"

/// A fresh engine per test: empty world, time zero, the plain device, in-memory preferences, a data
/// folder of its own, the log captured and the random source seeded.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Replaces the engine with a fresh one, on an emptied data folder: a new start of the game.
    void NewEngine();
    /// Ends the engine and removes its data folder.
    void EndEngine();

    /// Registers `layout` as scene `name` and loads it at once.
    void LoadLayout(const std::function<void()>& layout, const std::string& name = "Test");
    void Step(int frames = 1, float dt = Engine::HeadlessBackend::DefaultFrameTime()) { m_backend.Step(frames, dt); }
    void StepSeconds(float seconds) { m_backend.StepSeconds(seconds); }
    /// Runs frames until `done`, giving other threads (a server, a request) time between
    /// them; false after ten seconds of real time.
    bool StepUntilReal(const std::function<bool()>& done);
    int Logged(const std::string& fragment) const { return Engine::Log::CountCaptured(fragment); }
    int Logged(const std::string& fragment, Engine::LogLevel level) const {
        return Engine::Log::CountCaptured(fragment, level);
    }

    Engine::HeadlessBackend m_backend;
    std::string m_dataDir;
    std::unique_ptr<Engine::Runtime> m_engine;
};
