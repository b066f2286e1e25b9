/*
 * Checks that statistics are kept by name in the preference store and are open only to names
 * registered beforehand. Registration fixes whether a value survives the start of a session.
 * Reading and writing then go through the manager, and some tests look into the store directly to
 * see what was really kept.
 */
#include <climits>

#include "progression/Constants.h"
#include "progression/StatsManager.h"
#include "support/EngineTest.h"

using Zarvo::StatsManager;
using Zarvo::StatType;

// Had the second registration of "A" counted, SessionStart would have cleared it just as it clears
// "B".
TEST_F(EngineTest, AStatisticRegisteredTwiceKeepsItsFirstType) {
    StatsManager& stats = *StatsManager::Instance();
    stats.RegisterStat("A", StatType::Cumulative);
    stats.RegisterStat("A", StatType::SessionBased);
    stats.RegisterStat("B", StatType::SessionBased);
    stats.SetStat("A", 5);
    stats.SetStat("B", 7);
    stats.SessionStart();
    EXPECT_EQ(stats.GetStat("A"), 5);
    EXPECT_EQ(stats.GetStat("B"), 0);
}

// Registering doesn't reset a value from an earlier run: the stored 12 grows by 3 to 15, under the
// same key.
TEST_F(EngineTest, RegisteringKeepsTheStoredValue) {
    Engine::Preferences::Store().SetInt(Zarvo::Constants::STAT_KICKS_COUNT_SESSION, 12);
    StatsManager& stats = *StatsManager::Instance();
    stats.RegisterStat(Zarvo::Constants::STAT_KICKS_COUNT_SESSION, StatType::SessionBased);
    EXPECT_EQ(stats.GetStat(Zarvo::Constants::STAT_KICKS_COUNT_SESSION), 12);
    EXPECT_TRUE(stats.IncrementStat(Zarvo::Constants::STAT_KICKS_COUNT_SESSION, 3));
    EXPECT_EQ(Engine::Preferences::Store().GetInt(Zarvo::Constants::STAT_KICKS_COUNT_SESSION), 15);
}

// The store does hold 9 for this name, but registration decides: reading gives 0, writing returns
// false, and the 9 stays.
TEST_F(EngineTest, UnregisteredNamesAreLoggedAndChangeNothing) {
    Engine::Preferences::Store().SetInt("GHOST", 9);
    StatsManager& stats = *StatsManager::Instance();
    EXPECT_EQ(stats.GetStat("GHOST"), 0);
    EXPECT_FALSE(stats.IncrementStat("GHOST", 1));
    EXPECT_FALSE(stats.SetStat("GHOST", 1));
    for (const char* line :
         {"StatsManager::GetStat: stat not found: GHOST", "StatsManager::IncrementStat: stat not found: GHOST",
          "StatsManager::SetStat: stat not found: GHOST"})
        EXPECT_EQ(Logged(line, Engine::LogLevel::Error), 1) << line;
    EXPECT_EQ(Engine::Preferences::Store().GetInt("GHOST"), 9);
}

// INT_MAX - 1 + 5 doesn't fit into an int, so the sum must stop at INT_MAX rather than overflow.
TEST_F(EngineTest, AnIncrementStopsAtTheTopOfTheRange) {
    Engine::Preferences::Store().SetInt("A", INT_MAX - 1);
    StatsManager& stats = *StatsManager::Instance();
    stats.RegisterStat("A", StatType::Cumulative);
    stats.IncrementStat("A", 5);
    EXPECT_EQ(stats.GetStat("A"), INT_MAX);
}
