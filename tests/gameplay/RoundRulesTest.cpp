// The round's rules on their own, without a scene: judgement, draws, booking, difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "gameplay/Round.h"

namespace {

// Answers every draw with the highest value it allows and remembers the bounds asked for.
struct HighestDraw {
    // Kept in the order of asking, so a test can check the sequence of draws as well as their
    // bounds.
    std::vector<std::pair<int, int>> asked;
    Round::Draw Source() {
        // The returned function holds a pointer to this object, so the HighestDraw must outlive
        // its use.
        return [this](int min, int max) {
            asked.emplace_back(min, max);
            // The upper bound is exclusive: asked for (0, 4), it answers 3.
            return max - 1;
        };
    }
};

// A touch booked the way the round controller books one: the booking, then the ramp.
void BookAndHarden(Round& round, ScoreType judgement = ScoreType::Ok) {
    round.Book(judgement);
    round.IncreaseDifficulty();
}

}  // namespace

TEST(RoundRulesTest, DistanceBandsAreStrict) {
    struct Case {
        float distance;
        ScoreType expected;
    };
    // A limit belongs to the lesser band: 1.5 is already Good and 2.5 already Ok. NaN compares
    // false with any limit, so it has to end at the lowest judgement.
    for (Case c : {Case{0, ScoreType::Perfect}, Case{1.4999f, ScoreType::Perfect}, Case{1.5f, ScoreType::Good},
                   Case{2.4999f, ScoreType::Good}, Case{2.5f, ScoreType::Ok}, Case{40, ScoreType::Ok},
                   Case{std::numeric_limits<float>::quiet_NaN(), ScoreType::Ok}})
        EXPECT_EQ(Round::GetScoreType(c.distance), c.expected) << c.distance;
}

TEST(RoundRulesTest, Points) {
    const std::pair<ScoreType, std::uint32_t> cases[] = {
        {ScoreType::Ok, 1}, {ScoreType::Good, 2}, {ScoreType::Perfect, 3}};
    for (auto [type, points] : cases) EXPECT_EQ(Round::GetScorePoints(type), points) << int(type);
    EXPECT_EQ(Round::GetScorePoints(ScoreType(7)), 1u);  // out of range: the least
}

TEST(RoundRulesTest, AFreshRoundOwesNothingAndStartsAtTheRightFoot) {
    Round round;
    EXPECT_TRUE(round.MoveSuccess());
    EXPECT_EQ(round.LastScoreType(), ScoreType::Ok);
    EXPECT_FLOAT_EQ(round.CurrentDelay(), 1.5f);
    HighestDraw draw;
    const Round::Move move = round.DrawMove(draw.Source());
    // The source answers with the highest value allowed, so a 0 here means the first move had no
    // other zone to go to.
    EXPECT_EQ(move.sensor, 0);
    EXPECT_EQ(move.controlType, 0);
    // Drawing a move makes it owed; the success flag stays down until CompleteMove.
    EXPECT_FALSE(round.MoveSuccess());
}

// Each move asks the source twice, zone before taps, within bounds set by the touches booked.
TEST(RoundRulesTest, DrawsWidenAndFlightsShortenAsTouchesAreBooked) {
    struct Row {
        std::uint32_t from, to;
        int sensorBound, tapsBound;
    };
    // A row gives the range of booked touches, then the exclusive upper bounds for zone and taps.
    // With 5 booked, the zone may be 0 to 3 but the tap type is still 0; the sixth touch allows
    // type 1.
    const Row table[] = {{0, 0, 1, 1}, {1, 4, 2, 1}, {5, 5, 4, 1}, {6, 14, 4, 2}, {15, 15, 5, 2}, {16, 80, 5, 3}};
    Round round;
    for (const Row& row : table)
        for (std::uint32_t n = row.from; n <= row.to; ++n) {
            // One round runs through all the rows, so their ranges must follow on without a gap
            // for the count to equal n.
            if (n > 0) BookAndHarden(round);
            ASSERT_EQ(round.JuggleCount(), n);
            HighestDraw draw;
            const Round::Move move = round.DrawMove(draw.Source());
            const std::vector<std::pair<int, int>> expected{{0, row.sensorBound}, {0, row.tapsBound}};
            EXPECT_EQ(draw.asked, expected) << n;
            EXPECT_EQ(move.sensor, row.sensorBound - 1) << n;
            EXPECT_EQ(move.controlType, row.tapsBound - 1) << n;
            // A touch takes 0.015 s off the flight, down to a floor of 0.7 s: 10 touches give 1.35
            // s, 53 give 0.705 s, and from 54 on the floor holds.
            EXPECT_NEAR(round.CurrentDelay(), std::max(1.5f - 0.015f * float(n), 0.7f), 1e-4f) << n;
        }
    EXPECT_FLOAT_EQ(round.CurrentDelay(), 0.7f);
}

TEST(RoundRulesTest, TheCompletingTapIsJudgedOkDuringTheTutorial) {
    struct Case {
        ScoreType judged;
        bool tutorial;
        ScoreType expected;
    };
    // Only the tutorial flag differs between the two halves of the table, so a lowered judgement
    // can come from nothing else.
    for (Case c :
         {Case{ScoreType::Perfect, true, ScoreType::Ok}, Case{ScoreType::Good, true, ScoreType::Ok},
          Case{ScoreType::Perfect, false, ScoreType::Perfect}, Case{ScoreType::Good, false, ScoreType::Good}}) {
        Round round;
        HighestDraw draw;
        round.DrawMove(draw.Source());
        round.CompleteMove(c.judged, c.tutorial);
        EXPECT_TRUE(round.MoveSuccess());
        EXPECT_EQ(round.LastScoreType(), c.expected) << int(c.judged) << c.tutorial;
    }
}

// What shows a booking reads the judgement after the next move has been drawn.
TEST(RoundRulesTest, TheLastJudgementOutlivesTheNextDraw) {
    Round round;
    HighestDraw draw;
    round.DrawMove(draw.Source());
    round.CompleteMove(ScoreType::Perfect, false);
    // Same order as in play: the stored judgement is booked first, and the next move is drawn
    // after it.
    BookAndHarden(round, round.LastScoreType());
    round.DrawMove(draw.Source());
    EXPECT_FALSE(round.MoveSuccess());
    EXPECT_EQ(round.LastScoreType(), ScoreType::Perfect);
}

TEST(RoundRulesTest, BookingCountsPointsPerfectsAndTheCurrentRun) {
    Round round;
    std::vector<std::uint32_t> points;
    for (ScoreType s : {ScoreType::Perfect, ScoreType::Perfect, ScoreType::Perfect, ScoreType::Good, ScoreType::Perfect,
                        ScoreType::Perfect})
        points.push_back(round.Book(s));
    // The points add up to 17. The Good ends a run of three, so the current run is only the last
    // 2, while the count of Perfects keeps all 5.
    EXPECT_EQ(points, (std::vector<std::uint32_t>{3, 3, 3, 2, 3, 3}));
    EXPECT_EQ(round.JuggleCount(), 6u);
    EXPECT_EQ(round.Score(), 17u);
    EXPECT_EQ(round.Perfects(), 5u);
    EXPECT_EQ(round.PerfectChain(), 2);
    round.Book(ScoreType::Ok);
    EXPECT_EQ(round.PerfectChain(), 0);
    EXPECT_EQ(round.Score(), 18u);
}

TEST(RoundRulesTest, AMissIsForgivenUntilTheFirstPoint) {
    Round round;
    EXPECT_FALSE(round.MissEndsTheRound());
    // A single Ok, the smallest score there is, is enough to end the forgiveness.
    round.Book(ScoreType::Ok);
    EXPECT_TRUE(round.MissEndsTheRound());
}
