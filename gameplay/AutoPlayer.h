#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "gameplay/ScoreType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class GameState;
class JuggleController;

/// The demo and QA player: plays rounds of "Game" through the same input path as a
/// player's clicks, then asks the application to quit. It plays as people do: most
/// moves aimed at Perfect, some at Good or Ok, now and then the round's first move
/// left untouched until the tutorial shows; after a number of touches drawn per round
/// (5 to 60) it ends the round with a tap beside the zone or by letting the ball drop,
/// waits two seconds on the game-over screen and presses Restart. Its choices come
/// from a source of its own, so the game's seeded draws stay the same with or without it.
class AutoPlayer : public Engine::Component {
public:
    enum class RoundEnd { TapBeside, Drop };
    struct RoundSummary {
        std::uint32_t touches = 0;
        std::uint32_t score = 0;
        std::uint32_t perfects = 0;
        std::uint32_t goods = 0;
        std::uint32_t oks = 0;
        bool tutorialShown = false;
        RoundEnd end = RoundEnd::Drop;
    };

    static constexpr int kMinTouches = 5;
    static constexpr int kMaxTouches = 60;
    /// The falling ball's distance from the sensor at which a Perfect is tapped, and
    /// the band in which a Good is.
    static constexpr float kPerfectTapDistance = 1.0f;
    static constexpr float kGoodTapDistance = 2.0f;
    static constexpr float kGameOverPause = 2.0f;
    static constexpr float kTutorialPause = 1.0f;

    /// Loads "Game" and plays `rounds` rounds on a player that survives scene loads;
    /// `seed` drives the player's own choices.
    static void Play(int rounds, std::uint32_t seed);

    AutoPlayer();
    ~AutoPlayer() override;

    const std::vector<RoundSummary>& Rounds() const { return m_played; }

    void LateUpdate() override;
    void OnApplicationQuit() override;

private:
    class TapInjector;
    enum class Aim { Perfect, Good, Ok };

    void BeginRound(JuggleController& juggle);
    void PlayMove(const JuggleController& juggle);
    bool WaitForTutorial(const JuggleController& juggle);
    void EndRound();
    void NoteBookedMove(const JuggleController& juggle);
    void WaitOnGameOver(const GameState& state);
    /// A click at this screen point at the start of the next frame.
    void Tap(Engine::Vec2 screenPoint);
    int Draw(int min, int max);  // [min, max]

    int m_rounds = 0;
    std::mt19937 m_random;
    std::vector<RoundSummary> m_played;
    RoundSummary m_current;
    Engine::Ref<JuggleController> m_round;
    std::uint32_t m_touchTarget = 0;
    std::uint32_t m_plannedMove = UINT32_MAX;  // the juggle count the aim was drawn for
    std::uint32_t m_bookedMoves = 0;
    Aim m_aim = Aim::Perfect;
    bool m_leaveFirstMove = false;
    float m_waited = 0;
    float m_gameOverTime = 0;
    bool m_roundEnded = false;
    bool m_roundRecorded = false;
    bool m_restartPressed = false;
    std::unique_ptr<TapInjector> m_injector;
};
