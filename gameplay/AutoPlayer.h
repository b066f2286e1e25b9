#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class GameState;
class JuggleController;

/// The demo and QA player: plays rounds of "Game" through the same input path as a
/// player's clicks, then asks the application to quit. It taps the active sensor as
/// often as the move demands, the last tap when the falling ball is close, until a
/// number of touches drawn per round (5 to 60); then it lets the ball drop, waits two
/// seconds on the game-over screen and presses Restart.
class AutoPlayer : public Engine::Component {
public:
    struct RoundSummary {
        std::uint32_t touches = 0;
        std::uint32_t score = 0;
        std::uint32_t perfects = 0;
    };

    static constexpr int kMinTouches = 5;
    static constexpr int kMaxTouches = 60;
    /// The falling ball's distance from the sensor at which the last tap is made.
    static constexpr float kTapDistance = 1.0f;
    static constexpr float kGameOverPause = 2.0f;

    /// Loads "Game" and plays `rounds` rounds on a player that survives scene loads.
    static void Start(int rounds);

    AutoPlayer();
    ~AutoPlayer() override;

    const std::vector<RoundSummary>& Rounds() const { return m_played; }

    void LateUpdate() override;
    void OnApplicationQuit() override;

private:
    class TapInjector;

    void BeginRound(JuggleController& juggle);
    void PlayMove(const JuggleController& juggle);
    void WaitOnGameOver(const GameState& state);
    /// A click at this screen point at the start of the next frame.
    void Tap(Engine::Vec2 screenPoint);

    int m_rounds = 0;
    std::vector<RoundSummary> m_played;
    Engine::Ref<JuggleController> m_round;
    std::uint32_t m_touchTarget = 0;
    float m_gameOverTime = 0;
    bool m_roundRecorded = false;
    bool m_restartPressed = false;
    std::unique_ptr<TapInjector> m_injector;
};
