/*
 * Pins down how experience turns into levels and which events a gain raises. The formula tests
 * call the static functions directly; the others put a total in the store, let ProgressionSystem
 * start from it, and compare the events an EventLog wrote down. An EventLog made after StartWith
 * misses the event raised while the system is created, so it holds just what AddXP caused.
 */
#include <climits>
#include <string>
#include <vector>

#include "countries/LeaderboardSystem.h"
#include "platform/services/Preferences.h"
#include "progression/ProgressionSystem.h"
#include "support/EngineTest.h"

using Zarvo::ProgressionSystem;

namespace {

// Writes down the experience events in the order they are raised.
class EventLog {
public:
    EventLog()
        : m_up(ProgressionSystem::onLevelUp.Subscribe(
              [this](int l) { m_events.push_back("level " + std::to_string(l)); })),
          m_announced(ProgressionSystem::onLevelUpAnnounced.Subscribe(
              [this](int l) { m_events.push_back("announced " + std::to_string(l)); })),
          m_xp(ProgressionSystem::onXPWon.Subscribe([this](int x) { m_events.push_back("xp " + std::to_string(x)); })) {
    }
    // The events are static and outlive the log, while the handlers hold its `this`; left
    // subscribed, they would write into a destroyed object.
    ~EventLog() {
        ProgressionSystem::onLevelUp.Unsubscribe(m_up);
        ProgressionSystem::onLevelUpAnnounced.Unsubscribe(m_announced);
        ProgressionSystem::onXPWon.Unsubscribe(m_xp);
    }
    std::vector<std::string> m_events;

private:
    Engine::Event<int>::Token m_up, m_announced, m_xp;
};

class ExperienceTest : public EngineTest {
protected:
    // The total has to be in the store before the first Instance call, because the system takes
    // its level from it when it is made.
    ProgressionSystem& StartWith(int storedXP) {
        Engine::Preferences::Store().SetInt("xp", storedXP);
        return *ProgressionSystem::Instance();
    }
};

using Events = std::vector<std::string>;

}  // namespace

TEST(ExperienceFormula, BandsAndThresholds) {
    const std::pair<int, int> bands[] = {{0, 50},  {1, 50},   {2, 50},    {3, 60},    {4, 80},      {5, 110},
                                         {6, 150}, {10, 410}, {29, 3830}, {30, 4110}, {31, INT_MAX}};
    for (auto [level, xp] : bands) EXPECT_EQ(ProgressionSystem::XPRequiredForLevel(level), xp) << level;
    // A total is the sum of the requirements of the levels below: for 5 that is 50 + 50 + 50 + 60
    // + 80 = 290. Level n begins at the total for n - 1, so 150 experience, the total for 3, is
    // the start of level 4.
    const std::pair<int, int> totals[] = {{-1, 0},  {0, 0},   {1, 50},    {2, 100},    {3, 150},    {4, 210},
                                          {5, 290}, {6, 400}, {10, 1340}, {29, 34210}, {30, 38040}, {40, INT_MAX}};
    for (auto [level, xp] : totals) EXPECT_EQ(ProgressionSystem::TotalXPRequiredForLevel(level), xp) << level;
}

TEST_F(ExperienceTest, TheStoredTotalGivesTheLevelSilently) {
    const std::pair<int, int> cases[] = {{0, 1},   {49, 1},     {50, 2},     {149, 3},
                                         {150, 4}, {34209, 29}, {34210, 30}, {1000000, 30}};
    for (auto [xp, level] : cases) {
        NewEngine();  // a new process: the system is made again
        EventLog log;
        EXPECT_EQ(StartWith(xp).GetCurrentLevel(), level) << xp;
        // Creation raises one gain of 0 and no level event, even when the stored total is far
        // above level 1.
        EXPECT_EQ(log.m_events, Events{"xp 0"}) << xp;
    }
}

TEST_F(ExperienceTest, EachLevelGainedIsAnnouncedBeforeTheExperience) {
    ProgressionSystem& progression = StartWith(0);
    Zarvo::LeaderboardSystem::Instance();  // the league, as the start-up makes it
    EventLog log;
    progression.AddXP(160, true);
    // 160 passes the thresholds 50, 100 and 150 in one gain, and each level raises its own pair of
    // events before the single experience event.
    EXPECT_EQ(log.m_events,
              (Events{"level 2", "announced 2", "level 3", "announced 3", "level 4", "announced 4", "xp 160"}));
    EXPECT_EQ(progression.GetCurrentLevel(), 4);
    EXPECT_EQ(Engine::Preferences::Store().GetInt("xp"), 160);
    EXPECT_GT(Logged("LeaderboardSystem has not been initialized"), 0);  // the league was drawn again
}

TEST_F(ExperienceTest, APerfectTouchAcrossAThreshold) {
    ProgressionSystem& progression = StartWith(148);
    EventLog log;
    progression.AddXP(3, true);
    EXPECT_EQ(log.m_events, (Events{"level 4", "announced 4", "xp 3"}));
}

TEST_F(ExperienceTest, SilentGainsRaiseOnlyTheExperience) {
    ProgressionSystem& progression = StartWith(0);
    Zarvo::LeaderboardSystem::Instance();
    EventLog log;
    progression.AddXP(100, false);
    EXPECT_EQ(progression.GetCurrentLevel(), 3);
    EXPECT_EQ(log.m_events, Events{"xp 100"});
    EXPECT_EQ(Logged("LeaderboardSystem"), 0);
}

TEST_F(ExperienceTest, TheTopLevelFreezesExperience) {
    ProgressionSystem& progression = StartWith(34209);
    EventLog log;
    progression.AddXP(1, true);
    // The first gain reached 34210, the start of level 30, so this one changes neither the total
    // nor the log.
    progression.AddXP(500, true);
    EXPECT_EQ(log.m_events, (Events{"level 30", "announced 30", "xp 1"}));
    EXPECT_EQ(progression.GetXP(), 34210);
}
