// How moves get harder as touches are booked.
#include <set>

#include "GameTest.h"

using Animation = JuggleController::ECharacterAnimationState;
using ControlType = SensorController::ControlType;

TEST_F(GameTest, SensorRangeAndFlightTimeFollowTheBookedTouches) {
    LoadGame();
    Step();
    struct Row {
        std::uint32_t upTo;
        int maxSensorIndex;
    };
    // Each row holds up to and including its touch count, and the first that fits wins: 4 touches
    // give 2, 5 give 4, 14 still 4, and 15 give 5.
    const Row table[] = {{0, 1}, {4, 2}, {14, 4}, {60, 5}};
    for (std::uint32_t n = 0; n <= 60; ++n) {
        // The pass for 0 books nothing, so the starting values are checked too.
        if (n > 0) {
            State().IncreaseScore(ScoreType::Ok, ControlType::Tap, Animation::LeftFoot);
            Juggle().TryIncreaseDifficulty();
        }
        int expectedIndex = 0;
        for (const Row& row : table)
            if (n <= row.upTo) {
                expectedIndex = row.maxSensorIndex;
                break;
            }
        EXPECT_EQ(Juggle().MaxSensorIndex(), expectedIndex) << n;
        // The delay loses 0.015 s a touch down to a floor of 0.7 s: 20 touches give 1.2, 53 give
        // 0.705, and from 54 on it stays at 0.7.
        EXPECT_NEAR(Juggle().CurrentDelay(), std::max(1.5f - 0.015f * float(n), 0.7f), 1e-4f) << n;
    }
}

TEST_F(GameTest, MoreTapsAreDemandedAsTheRoundGoesOn) {
    LoadGame();
    Step();
    struct Row {
        std::uint32_t touches;
        std::set<ControlType> possible;
    };
    // The rows sit on both sides of each threshold, 5 and 6, then 15 and 16. They must stay in
    // rising order, because touches carry over from row to row and are only ever added.
    const Row table[] = {{0, {ControlType::Tap}},
                         {5, {ControlType::Tap}},
                         {6, {ControlType::Tap, ControlType::Tapx2}},
                         {15, {ControlType::Tap, ControlType::Tapx2}},
                         {16, {ControlType::Tap, ControlType::Tapx2, ControlType::Tapx3}},
                         {80, {ControlType::Tap, ControlType::Tapx2, ControlType::Tapx3}}};
    for (const Row& row : table) {
        while (State().JuggleCount() < row.touches)
            State().IncreaseScore(ScoreType::Ok, ControlType::Tap, Animation::LeftFoot);
        std::set<ControlType> seen;
        // The draw is random, so 200 tries are made: the set must hold every possible control and
        // no other.
        for (int draw = 0; draw < 200; ++draw) seen.insert(Juggle().GetNextControlType());
        EXPECT_EQ(seen, row.possible) << row.touches;
    }
}

// Moves chosen in play: sensors come from the feet, then the knees, then the head.
TEST_F(GameTest, SensorsJoinTheDrawAfterTheFirstFifthAndFifteenthTouch) {
    LoadGame();
    SkipCountdown();
    std::set<int> seen;
    while (State().JuggleCount() < 50 && !Juggle().IsGameOver()) {
        const std::uint32_t n = State().JuggleCount();
        const int sensor = ActiveSensorIndex();
        // The bound is exclusive: only sensor 0 before the first touch, then 0 and 1, from the
        // fifth touch 0 to 3, from the fifteenth 0 to 4.
        const int bound = n == 0 ? 1 : n < 5 ? 2 : n < 15 ? 4 : 5;
        EXPECT_LT(sensor, bound) << n;
        // Only draws from the fifteenth touch on are gathered, so all five sensors must turn up
        // within the last 35 moves.
        if (n >= 15) seen.insert(sensor);
        PlayMove();
    }
    EXPECT_EQ(State().JuggleCount(), 50u);
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}
