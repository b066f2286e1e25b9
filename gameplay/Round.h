#pragma once
#include <cstdint>
#include <functional>

#include "gameplay/ScoreType.h"

/// The rules of one round, as plain values: what each move demands, how its completing
/// tap is judged by the ball's distance, what a booked touch is worth, the run of
/// Perfects, and how the round gets harder. The "Game" scene's components drive it
/// (taps, landings) and show it; it knows nothing of them.
class Round {
public:
    /// The round's random source: a uniform integer from `min` to `max` − 1.
    using Draw = std::function<int(int min, int max)>;

    // The names are spelt as the game has always spelt them: intended.
    static constexpr float m_perfectDitance = 1.5f;       ///< world units; nearer is Perfect
    static constexpr float m_goodDitance = 2.5f;          ///< world units; nearer is Good
    static constexpr float START_DELAY = 1.5f;            ///< seconds of the first flight
    static constexpr float m_delayDecreaseStep = 0.015f;  ///< seconds off each flight after a booked touch
    static constexpr float m_minBallDelay = 0.7f;         ///< seconds, the shortest flight
    static constexpr int SENSOR_COUNT = 5;

    /// One move: the zone it goes to and the taps it demands.
    struct Move {
        /// Index in the zones' order: right foot, left foot, right knee, left knee, head.
        int sensor = 0;
        /// The value of `SensorController::ControlType`: 0, 1 or 2 for one, two or three taps.
        int controlType = 0;
    };

    /// Perfect below 1.5 world units, Good below 2.5, otherwise (and for NaN) Ok.
    static ScoreType GetScoreType(float distance);
    /// 1, 2 and 3 points for Ok, Good and Perfect; an unknown judgement is worth the least.
    static std::uint32_t GetScorePoints(ScoreType scoreType);

    /// Draws the next move, zone first and then its taps (two draws, always in this
    /// order), and makes it the current one, not yet played.
    const Move& DrawMove(const Draw& draw);
    /// Draws the taps a move demands now: one while at most five touches are booked, one
    /// or two up to fifteen, then one to three.
    int DrawControlType(const Draw& draw) const;
    /// The completing tap of the current move: during the tutorial it is Ok whatever the distance.
    void CompleteMove(ScoreType judged, bool duringTutorial);
    /// The current move has been played.
    bool MoveSuccess() const { return m_moveSuccess; }
    /// The judgement of the last move played; it stays through the next draw, for those
    /// who show the booking after it.
    ScoreType LastScoreType() const { return m_lastScoreType; }

    /// A tap beside the zone, or a landing with the move unplayed, ends the round once it
    /// has a score; before, on its first move, it is forgiven (the tutorial shows instead).
    bool MissEndsTheRound() const { return m_score != 0; }

    /// Books a played move judged `judgement`; returns its points.
    std::uint32_t Book(ScoreType judgement);
    /// After a booked touch: the knees join the draw after the fifth, the head after the
    /// fifteenth, and every flight is shorter, down to 0.7 s.
    void IncreaseDifficulty();

    const Move& CurrentMove() const { return m_move; }
    std::uint32_t JuggleCount() const { return m_juggleCount; }
    std::uint32_t Score() const { return m_score; }
    std::uint32_t Perfects() const { return m_perfects; }
    /// Consecutive Perfects up to the last booked touch.
    int PerfectChain() const { return m_perfectChain; }
    /// Seconds a flight takes.
    float CurrentDelay() const { return m_currentDelay; }
    /// The exclusive upper bound of the zone index drawn for a move.
    int MaxSensorIndex() const { return m_maxSensorIndex; }

private:
    Move m_move;
    bool m_moveSuccess = true;  // before the first move nothing is owed
    ScoreType m_lastScoreType = ScoreType::Ok;
    std::uint32_t m_juggleCount = 0;
    std::uint32_t m_score = 0;
    std::uint32_t m_perfects = 0;
    int m_perfectChain = 0;
    float m_currentDelay = START_DELAY;
    int m_maxSensorIndex = 1;
};
