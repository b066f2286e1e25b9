#pragma once
#include <functional>

#include "gameplay/GameState.h"
#include "gameplay/JuggleController.h"
#include "platform/engine/Math.h"
#include "support/EngineTest.h"

/// The real "Game" scene on the headless backend, with helpers to play it.
class GameTest : public EngineTest {
protected:
    void SetUp() override;

    /// Registers every scene and loads "Game"; its components start on the first step.
    void LoadGame();
    JuggleController& Juggle() const { return *m_juggle; }
    GameState& State() const { return *m_juggle->m_gameState; }
    Engine::GameObject& Sensor(int i) const { return *m_juggle->m_sensors[std::size_t(i)]->GetGameObject(); }
    int ActiveSensorIndex() const;

    /// Runs the countdown to the frame that shows "Go!!!".
    void SkipCountdown();
    /// Steps until `done` holds; false if it never does within `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
    /// A click at the screen point of a world point, handled in the next frame.
    void ClickWorld(Engine::Vec2 world);
    void ClickSensor(int i);
    /// Plays the active move: its first taps at once, the last when the falling ball is
    /// within `distance` of the sensor; returns once the move is booked.
    void PlayMove(float distance = 0.5f);
    /// Lets the active move's flight end untouched.
    void StepUntilLanding();

private:
    JuggleController* m_juggle = nullptr;
};
