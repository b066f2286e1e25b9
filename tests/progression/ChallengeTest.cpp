/*
 * Drives the challenge ladder and the medals through the goal manager, on top of the start-up
 * catalogue. The tests set statistics or write completion flags straight into the preference
 * store, then ask for a check, which returns the goal it has just completed or null. A goal's flag
 * is stored under its name, so rows with the same name are done together. Challenges are taken
 * strictly one after another, whereas a medal can be won before an earlier one.
 */
#include <string>
#include <vector>

#include "framework/LocalizationManager.h"
#include "progression/Constants.h"
#include "tests/progression/CatalogueTest.h"

using Zarvo::Challenge;
using Zarvo::Constants;
using Zarvo::LocalizationManager;

// rowsDone counts from the top of the ladder. With 3 rows done the fourth, "10_KICKS", is current;
// with all 40 done there is no current challenge and NameOf gives "none".
struct LadderCase {
    std::size_t rowsDone;
    std::string current;
};

// CatalogueTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class LadderTest : public CatalogueTest, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(LadderTest, TheCurrentChallengeIsTheFirstOpenRow) {
    CompleteChallengeRows(GetParam().rowsDone);
    EXPECT_EQ(NameOf(Goals().GetCurrentChallenge()), GetParam().current);
}

// Rows 8 and 10 share the flag "3_PERFECTS": after row 9 comes row 11.
INSTANTIATE_TEST_SUITE_P(Rows, LadderTest,
                         ::testing::Values(LadderCase{0, "3_KICKS"}, LadderCase{3, "10_KICKS"},
                                           LadderCase{8, "20_KICKS"}, LadderCase{9, "3_KNEES"},
                                           LadderCase{40, "none"}));

// Row 10 already counts as done through row 8's flag, so completing row 9 moves on to index 10,
// which is row 11. The addresses are compared because a name can't tell twin rows apart.
TEST_F(CatalogueTest, CompletingRowNineSkipsItsTwinOfRowEight) {
    CompleteChallengeRows(8);
    Stats().SetStat(Constants::STAT_KICKS_COUNT_SESSION, 20);
    EXPECT_EQ(NameOf(Goals().CheckChallenges()), "20_KICKS");
    EXPECT_EQ(Goals().GetCurrentChallenge(), &Goals().Challenges()[10]);
}

// Three kicks complete row 1, and "SCORE8" becomes current with its target already met. It still
// waits for another check, so its key has not been written to the store.
TEST_F(CatalogueTest, ARoundCompletesOneChallengeAtMost) {
    Stats().SetStat(Constants::STAT_KICKS_COUNT_SESSION, 3);
    Stats().SetStat(Constants::STAT_SCORE_SESSION, 8);  // would also meet row 2
    EXPECT_EQ(NameOf(Goals().CheckChallenges()), "3_KICKS");
    EXPECT_EQ(Logged("Challenge 3_KICKS JUST completed:yes", Engine::LogLevel::Info), 1);
    EXPECT_EQ(Engine::Preferences::Store().GetInt("3_KICKS"), 1);
    EXPECT_EQ(NameOf(Goals().GetCurrentChallenge()), "SCORE8");
    EXPECT_EQ(Engine::Preferences::Store().HasKey("SCORE8"), false);
}

// Two kicks are one short of the target: the check returns null and the ladder doesn't move.
TEST_F(CatalogueTest, AnUnmetChallengeStaysOpen) {
    Stats().SetStat(Constants::STAT_KICKS_COUNT_SESSION, 2);
    EXPECT_EQ(Goals().CheckChallenges(), nullptr);
    EXPECT_EQ(NameOf(Goals().GetCurrentChallenge()), "3_KICKS");
}

// The first three statistics meet the bronze medal and the last three the silver one. Both are
// earned before the first check, yet each check hands out one, bronze first, and a third finds
// nothing left to give.
TEST_F(CatalogueTest, ARoundWinsOneMedalAtMostInLadderOrder) {
    for (const auto& [stat, value] :
         std::vector<std::pair<const char*, int>>{{Constants::STAT_KICKS_COUNT_TOTAL, 200},
                                                  {Constants::STAT_PERFECTS_COUNT_TOTAL, 50},
                                                  {Constants::STAT_TAPX2_COUNT_TOTAL, 25},
                                                  {Constants::STAT_TAPX3_COUNT_TOTAL, 250},
                                                  {Constants::STAT_KNEE_COUNT_TOTAL, 350},
                                                  {Constants::STAT_HEADER_COUNT_TOTAL, 200}})
        Stats().SetStat(stat, value);
    EXPECT_EQ(NameOf(Goals().CheckAchievements()), "BRONZE_MEDAL");
    EXPECT_EQ(Logged("Achievement BRONZE_MEDAL completed:yes", Engine::LogLevel::Info), 1);
    EXPECT_EQ(Goals().GetAchievementsCompletedCount(), 1);
    EXPECT_EQ(NameOf(Goals().CheckAchievements()), "SILVER_MEDAL");
    EXPECT_EQ(Goals().CheckAchievements(), nullptr);
}

// Only the silver targets are met here. An open bronze medal doesn't block silver, and it stays
// the next one to win afterwards.
TEST_F(CatalogueTest, ALaterMedalCanBeWonFirst) {
    Stats().SetStat(Constants::STAT_TAPX3_COUNT_TOTAL, 250);
    Stats().SetStat(Constants::STAT_KNEE_COUNT_TOTAL, 350);
    Stats().SetStat(Constants::STAT_HEADER_COUNT_TOTAL, 200);
    EXPECT_EQ(NameOf(Goals().GetLatestAchievement()), "none");
    EXPECT_EQ(NameOf(Goals().CheckAchievements()), "SILVER_MEDAL");
    EXPECT_EQ(NameOf(Goals().GetLatestAchievement()), "SILVER_MEDAL");
    EXPECT_EQ(NameOf(Goals().GetNextAchievement()), "BRONZE_MEDAL");
}

// CheckCompleted reports the moment of completion, so it is true once; IsCompleted reports the
// lasting state.
TEST_F(CatalogueTest, ACompletedGoalDoesNotCompleteAgain) {
    Challenge empty;
    empty.m_name = "NOTHING_TO_DO";
    EXPECT_TRUE(empty.CheckCompleted());  // no objectives: met at once
    EXPECT_FALSE(empty.CheckCompleted());
    EXPECT_TRUE(empty.IsCompleted());
}

// ForceComplete ignores the objectives: no kick has been counted, yet row 1 is done and row 2
// becomes current.
TEST_F(CatalogueTest, SkippingMarksTheCurrentChallengeDone) {
    Goals().GetCurrentChallenge()->ForceComplete();
    EXPECT_EQ(NameOf(Goals().GetCurrentChallenge()), "SCORE8");
    Challenge unread;  // never asked before: its flag is bound on the way
    unread.m_name = "UNREAD";
    unread.ForceComplete();
    EXPECT_EQ(Engine::Preferences::Store().GetInt("UNREAD"), 1);
}

TEST_F(CatalogueTest, AnObjectiveShowsItsProgressCappedAtTheTarget) {
    struct Case {
        int value;
        std::string reached;
    };
    // The values lie just below, on and above the target of 200: 199 is shown as it is, while 250
    // is shown as 200.
    const Case cases[] = {{0, "0"}, {199, "199"}, {200, "200"}, {250, "200"}};
    const Zarvo::Objective kicks(Constants::STAT_KICKS_COUNT_TOTAL, 200);
    const std::string label = LocalizationManager::GetLocalizedValue("OBJ_STAT_KICKS_COUNT_TOTAL");
    for (const Case& c : cases) {
        Stats().SetStat(Constants::STAT_KICKS_COUNT_TOTAL, c.value);
        EXPECT_EQ(kicks.ToString(), c.reached + " / 200 " + label) << c.value;
    }
    // The loop would also pass if the lookup merely gave back its key, so this makes sure that a
    // real text exists.
    EXPECT_NE(label, "OBJ_STAT_KICKS_COUNT_TOTAL");
}

// The lower-case name must still find the upper-case key "CHALLENGE_3_KICKS", without a missing
// text being logged.
TEST_F(CatalogueTest, AChallengeIsShownByItsText) {
    Challenge goal;
    goal.m_name = "3_kicks";
    EXPECT_EQ(goal.Name(), LocalizationManager::GetLocalizedValue("CHALLENGE_3_KICKS"));
    EXPECT_EQ(Logged("Missing loca string"), 0);
}
