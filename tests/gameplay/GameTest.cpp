/*
 * Drives the real Game scene for the gameplay tests by stepping frames until a condition holds and
 * clicking world points through the main camera. LoadGame has to run first, since the other
 * helpers work through the controller it finds. A move can be played once SkipCountdown has seen
 * the game start.
 */
#include "GameTest.h"

#include "gameplay/ControlMultiTap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "scenes/Scenes.h"

void GameTest::SetUp() {
    EngineTest::SetUp();
    Engine::Screen::SetSize(540, 960);
}

void GameTest::LoadGame() {
    RegisterScenes();
    Engine::World::Current().LoadSceneNow("Game");
    m_juggle = Engine::World::Current().FindFirstObjectOfType<JuggleController>();
    ASSERT_NE(m_juggle, nullptr);
}

int GameTest::ActiveSensorIndex() const {
    for (std::size_t i = 0; i < m_juggle->m_sensors.size(); ++i)
        if (m_juggle->m_sensors[i] == m_juggle->ActiveSensor()) return int(i);
    return -1;
}

void GameTest::SkipCountdown() {
    // A failed ASSERT leaves only this helper; the calling test runs on, marked as failed.
    ASSERT_TRUE(StepUntil([this] { return m_juggle->GameStarted(); }, 400));
}

bool GameTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    // One last look, so a condition met by the final step still counts.
    return done();
}

void GameTest::ClickWorld(Engine::Vec2 world) {
    const Engine::Vec3 screen = Engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0});
    m_backend.Click(screen.XY());
}

void GameTest::ClickSensor(int i) { ClickWorld(Sensor(i).Position().XY()); }

void GameTest::PlayMove(float distance) {
    const int sensor = ActiveSensorIndex();
    ASSERT_GE(sensor, 0);
    const std::uint32_t booked = State().JuggleCount();
    ControlMultiTap& control = *m_juggle->ActiveSensor()->m_controlTap;
    // All taps but the last are clicked right away, a frame apart; the last waits until the
    // falling ball is within the given distance of the sensor.
    while (control.m_tapsRemaining > 1) {
        ClickSensor(sensor);
        Step();
    }
    ASSERT_TRUE(StepUntil([&] {
        return m_juggle->BallState() == JuggleController::EBallState::Descending &&
               Engine::Distance(m_juggle->BallPosition().XY(), Sensor(sensor).Position().XY()) < distance;
    }));
    ClickSensor(sensor);
    ASSERT_TRUE(StepUntil([&] { return State().JuggleCount() > booked; }));
}

void GameTest::StepUntilLanding() {
    // Waiting for the fall first keeps a ball still rising near the sensor from passing as landed.
    ASSERT_TRUE(StepUntil([this] { return m_juggle->BallState() == JuggleController::EBallState::Descending; }));
    ASSERT_TRUE(StepUntil([this] {
        // A lost round or a tutorial also ends the wait, and is tested before the active sensor is
        // read.
        return m_juggle->IsGameOver() || m_juggle->ShowingTutorial() ||
               Engine::Distance(m_juggle->BallPosition().XY(),
                                m_juggle->ActiveSensor()->GetGameObject()->Position().XY()) < 1e-4f;
    }));
    Step();
}
