// The timing coach on the game-over screen: where each touch sits on its scale, the
// advice a round calls for, and what the real "Game" scene shows after a round.
#include <string>
#include <vector>

#include "GameTest.h"
#include "framework/LocalizationManager.h"
#include "gameplay/TimingCoach.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Zarvo::LocalizationManager;

// The last field tells whether the ball was rising. A falling touch takes its judgement from the
// caller, while Rising fixes it to Ok, whatever the distance.
TouchTiming Falling(ScoreType judgement, float distance) { return {judgement, distance, false}; }
TouchTiming Rising(float distance) { return {ScoreType::Ok, distance, true}; }

// One round and the advice expected for it: the touches are added in order, then endedLate says
// whether the round also ended with a landing nobody touched.
struct AdviceCase {
    const char* why;
    std::vector<TouchTiming> touches;
    bool endedLate;
    std::string key;
    int percent;
};

// Looks the coach up anew at each call and needs a loaded scene that has one, as the result is
// dereferenced at once.
TimingCoach& Coach() { return *Engine::World::Current().FindFirstObjectOfType<TimingCoach>(); }

int Marks() {
    const Engine::GameObject* scale = Coach().m_scale->GetGameObject();
    int marks = 0;
    // The comparison adds 1 for a match and 0 otherwise, so other direct children of the scale are
    // not counted.
    for (std::size_t i = 0; i < scale->ChildCount(); ++i) marks += scale->Child(i)->Name() == "Mark";
    return marks;
}

}  // namespace

TEST(TimingReport, TheScaleRunsFromARisingBallThroughTheZonesBandToLate) {
    // Distance runs in opposite directions in the two halves. A rising ball moves right as it gets
    // farther away (0.2, then 5), a falling one as it comes nearer (5, 2, 0.5), until distance 0
    // sits exactly on ZONE_AT.
    const float riseStart = TimingReport::ScalePosition(Rising(0.2f));
    const float nearPeak = TimingReport::ScalePosition(Rising(5));
    const float fallingFar = TimingReport::ScalePosition(Falling(ScoreType::Ok, 5));
    const float good = TimingReport::ScalePosition(Falling(ScoreType::Good, 2));
    const float perfect = TimingReport::ScalePosition(Falling(ScoreType::Perfect, 0.5f));
    EXPECT_LT(riseStart, nearPeak);
    EXPECT_LT(nearPeak, fallingFar);
    EXPECT_LT(fallingFar, good);
    EXPECT_LT(good, perfect);
    EXPECT_LT(perfect, TimingReport::ZONE_AT);
    EXPECT_FLOAT_EQ(TimingReport::ScalePosition(Falling(ScoreType::Perfect, 0)), TimingReport::ZONE_AT);
    EXPECT_LT(TimingReport::ZONE_AT, TimingReport::LATE_AT);
    // However far the ball is, a mark stays on the strip.
    EXPECT_GE(TimingReport::ScalePosition(Falling(ScoreType::Ok, 40)), 0);
    // The two halves may meet at such a distance, so the order is checked with "less or equal" and
    // not strictly.
    EXPECT_LE(TimingReport::ScalePosition(Rising(40)), TimingReport::ScalePosition(Falling(ScoreType::Ok, 40)));
}

TEST(TimingReport, TheAdviceFollowsWhatMostTouchesDid) {
    const TouchTiming perfect = Falling(ScoreType::Perfect, 0.4f), good = Falling(ScoreType::Good, 2);
    // The cases also fix which advice wins. Enough Perfects earn praise even when the round ended
    // late: 3 of 5 is 60 percent. Next comes EARLY, for rising touches and for falling ones judged
    // Ok, here 2 of 4, again even after a late end. With only 1 early touch in 4 the ending
    // decides between LATE and CLOSE. A round without touches gets no key at all.
    const AdviceCase cases[] = {
        {"nothing booked", {}, true, "", 0},
        {"four Perfects in five", {perfect, perfect, good, perfect, perfect}, false, "UI_COACH_GREAT", 80},
        {"three Perfects in five", {perfect, good, perfect, good, perfect}, true, "UI_COACH_GREAT", 60},
        {"taps while the ball rises", {Rising(3), Rising(1), perfect, good}, false, "UI_COACH_EARLY", 25},
        {"taps with the ball still far",
         {Falling(ScoreType::Ok, 3), Falling(ScoreType::Ok, 4), good, perfect},
         true,
         "UI_COACH_EARLY",
         25},
        {"close, then a landing untouched", {good, good, perfect, Rising(2)}, true, "UI_COACH_LATE", 25},
        {"close every time", {good, good, perfect, Rising(2)}, false, "UI_COACH_CLOSE", 25},
    };
    for (const AdviceCase& c : cases) {
        // A report gathers touches and has to be new for each case, or the shares would mix.
        TimingReport report;
        for (const TouchTiming& t : c.touches) report.Add(t);
        if (c.endedLate) report.EndLate();
        const TimingReport::Advice advice = report.GetAdvice();
        EXPECT_EQ(advice.key, c.key) << c.why;
        EXPECT_EQ(advice.perfectPercent, c.percent) << c.why;
    }
}

TEST_F(GameTest, EarlyTapsAreMarkedAndTheCoachSaysToWait) {
    LoadGame();
    SkipCountdown();
    // One well-timed touch comes first, so the report has a Perfect at its head and early taps
    // after it.
    PlayMove(0.3f);
    for (int i = 0; i < 3; ++i) {
        // Tapped while the ball still climbs, well away from the zone.
        const std::uint32_t booked = State().JuggleCount();
        // Both conditions matter: the ball must be rising for the touch to be marked so, and more
        // than 3 away in the plane for the distance checked later. The active sensor is asked for
        // at each check, not stored.
        ASSERT_TRUE(StepUntil([this] {
            return Juggle().BallState() == JuggleController::EBallState::Ascending &&
                   Engine::Distance(Juggle().BallPosition().XY(), Sensor(ActiveSensorIndex()).Position().XY()) > 3;
        }));
        ClickSensor(ActiveSensorIndex());
        ASSERT_TRUE(StepUntil([&] { return State().JuggleCount() > booked; }));
    }
    // Kept before the landing, to be compared once the coach has been shown.
    const std::uint32_t score = State().Score();
    StepUntilLanding();
    EXPECT_FALSE(Coach().m_coach->ActiveSelf()) << "before the game-over screen";
    StepSeconds(1);
    ASSERT_TRUE(State().IsGameOver());

    const std::vector<TouchTiming>& touches = Coach().Report().Touches();
    // One touch from PlayMove and three from the loop; the landing is not a touch and appears only
    // as EndedLate.
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_FALSE(touches[0].rising);
    EXPECT_EQ(touches[0].judgement, ScoreType::Perfect);
    for (std::size_t i = 1; i < touches.size(); ++i) {
        EXPECT_TRUE(touches[i].rising) << i;
        EXPECT_GT(touches[i].distance, 3) << i;
        EXPECT_EQ(touches[i].judgement, ScoreType::Ok) << i;
    }
    EXPECT_TRUE(Coach().Report().EndedLate());
    EXPECT_TRUE(Coach().m_coach->ActiveInHierarchy());
    EXPECT_EQ(Marks(), 5);  // four touches and the landing that ended the round
    // Three of the four touches were early and only one in four was Perfect, so the advice is to
    // wait although the round ended with an untouched landing.
    EXPECT_EQ(Coach().m_advice->GetText(), LocalizationManager::GetLocalizedValue("UI_COACH_EARLY"));
    EXPECT_EQ(State().Score(), score) << "the coach changes no score";
}

TEST_F(GameTest, TheCoachStaysHiddenAfterTheTutorialRound) {
    LoadGame();
    SkipCountdown();
    // Letting the first ball drop without any touch is what brings up the tutorial here; the round
    // then goes on from a tap on sensor 0.
    StepUntilLanding();
    ASSERT_TRUE(Juggle().ShowingTutorial());
    ClickSensor(0);
    ASSERT_TRUE(StepUntil([this] { return State().JuggleCount() == 1; }));
    PlayMove(0.3f);
    StepUntilLanding();
    StepSeconds(1);
    ASSERT_TRUE(State().IsGameOver());
    // The round ends like the others here, with booked touches and a landing, so the tutorial
    // shown earlier is what sets it apart.
    EXPECT_FALSE(Coach().m_coach->ActiveInHierarchy());
}

TEST_F(GameTest, TheGreatTimingLineGivesTheShareOfPerfects) {
    LoadGame();
    SkipCountdown();
    // 0.3 is below the Perfect limit of 1.5 and 2.0 falls within Good, so 3 touches of 4 are
    // Perfect, the 75 expected below.
    for (float distance : {0.3f, 0.3f, 0.3f, 2.0f}) PlayMove(distance);
    StepUntilLanding();
    StepSeconds(1);
    ASSERT_TRUE(State().IsGameOver());
    std::string expected = LocalizationManager::GetLocalizedValue("UI_COACH_GREAT");
    // The 3 is the length of "{0}". A text without this placeholder makes replace throw, so the
    // test fails instead of comparing a line without its number.
    expected.replace(expected.find("{0}"), 3, "75");
    EXPECT_EQ(Coach().m_advice->GetText(), expected);
}
