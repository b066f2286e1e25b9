/*
 * Checks how lives are spent and given back over time, against a clock that stands still until a
 * test moves it. The state lives in the preferences, as a count and the due time of the next life,
 * and the tests read both there rather than from the manager. The manager is a singleton made on
 * first use, so the clock and any prepared preferences must be set before that call. Times are
 * written as seconds after a common start T.
 */
#include <chrono>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Preferences.h"
#include "shell/LivesManager.h"
#include "shell/NoLifeScreenManager.h"
#include "support/EngineTest.h"

using namespace std::chrono;
using Engine::Clock;
using Zarvo::PersistentDateTime;

namespace {

class LivesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The clock is fixed before the first call of Instance, because a new ledger takes the
        // current moment as its due time.
        Clock::SetFixed(T);
        LoadLayout([] {});
    }
    void At(int secondsAfterT) { Clock::SetFixed(T + seconds{secondsAfterT}); }
    std::string Due(int secondsAfterT) const { return PersistentDateTime::Format(T + seconds{secondsAfterT}); }
    std::string StoredDue() const { return Engine::Preferences::Store().GetString("nextLifeRestoreTime"); }
    // A store without a count reads as 3, the full number.
    int StoredLives() const { return Engine::Preferences::Store().GetInt("lives", 3); }

    const Clock::TimePoint T = sys_days{2026y / 12 / 22} + hours{10};
};

TEST_F(LivesTest, TheLedgerFollowsTheWorkedTable) {
    LivesManager* lives = LivesManager::Instance();  // constructed at T: due time T
    struct Row {
        int at;
        bool roundStart;
        int livesAfter;
        int dueAfter;
    };
    // Spending a life sets the due time to now plus the wait for the count held before: 10 + 3600
    // = 3610, 70 + 300 = 370, 100 + 120 = 220. With no lives left nothing moves. The check at 600
    // credits the life due at 220, then the one due at 220 + 120 = 340, and stops at 340 + 300 =
    // 640. At 700 the third life comes and the next due time is 640 + 3600 = 4300.
    const Row rows[] = {
        {10, true, 2, 3610}, {70, true, 1, 370},   {100, true, 0, 220},
        {130, true, 0, 220}, {600, false, 2, 640}, {700, false, 3, 4300},
    };
    for (const Row& r : rows) {
        At(r.at);
        if (r.roundStart) lives->ConsumeLife();
        else lives->CheckRestoredLives();
        EXPECT_EQ(StoredLives(), r.livesAfter) << "at T+" << r.at;
        EXPECT_EQ(StoredDue(), Due(r.dueAfter)) << "at T+" << r.at;
        // This getter is expected to answer 1 in each row while the stored count moves between 0
        // and 3, so it does not stand in for that count.
        EXPECT_EQ(lives->GetRemainingLives(), 1);
    }
    EXPECT_EQ(Logged("LivesManager: Live 3 restored!"), 1);
    EXPECT_EQ(Logged("LivesManager: Consuming life 3"), 1);
    EXPECT_EQ(Logged("LivesManager: timeRemainingToRestoreLife : 3600 timeDeltaPastRestoredLife: 10"), 1);
}

TEST_F(LivesTest, WaitingTimesByLivesHeld) {
    const LivesManager* lives = LivesManager::Instance();
    // Counts outside 1 to 3 get the longest wait, 10800 seconds.
    for (auto [held, wait] : {std::pair{0, 10800}, {1, 120}, {2, 300}, {3, 3600}, {4, 10800}})
        EXPECT_EQ(lives->GetTimeRemainingToRestoreLife(held), wait) << held;
}

TEST_F(LivesTest, FirstLifeCountdownOnlyWithoutLivesAndAdvertEndsTheWait) {
    LivesManager* lives = LivesManager::Instance();
    EXPECT_EQ(lives->GetTimeRemainingToRestoreFirstLife(), seconds{0});
    for (int at : {10, 70, 100}) {
        At(at);
        lives->ConsumeLife();
    }
    At(145);  // due at T+220
    // 220 - 145 = 75 seconds are left.
    EXPECT_EQ(lives->GetTimeRemainingToRestoreFirstLife(), seconds{75});
    lives->CancelRestorationDelay();
    At(146);
    lives->CheckRestoredLives();
    EXPECT_EQ(StoredLives(), 1);
    // Cancelling moved the due time to the moment of the call, 145, and the next wait of 120
    // seconds counts from there, not from the check at 146.
    EXPECT_EQ(StoredDue(), Due(145 + 120));
}

TEST_F(LivesTest, ALifeIsCreditedWithinItsDueSecondAndLongWaitsLogWholeSeconds) {
    LivesManager* lives = LivesManager::Instance();
    EXPECT_EQ(lives->GetGameObject()->Name(), "LivesManager (Singleton)");
    for (int at : {10, 70, 100}) {
        At(at);
        lives->ConsumeLife();
    }
    // Half a second past the due time is enough for the credit, and the next due time stays on the
    // whole second, 220 + 120 = 340.
    Clock::SetFixed(T + seconds{220} + milliseconds{500});  // due at T+220
    lives->CheckRestoredLives();
    EXPECT_EQ(StoredLives(), 1);
    At(220 + 30 * 24 * 3600);  // a month later: both other lives are long overdue
    lives->CheckRestoredLives();
    EXPECT_EQ(StoredLives(), 3);
    // The check comes at 220 + 2592000 = 2592220, and 2592220 - 340 = 2591880. The next line makes
    // sure such large numbers are not logged in exponent form.
    EXPECT_EQ(Logged("timeDeltaPastRestoredLife: 2591880"), 1);  // the second life's lateness
    EXPECT_EQ(Logged("e+"), 0);
}

// Lives 1 and 2 were due at T+220 and T+340, the third is due 300 seconds after the
// second, whatever fraction of a second the check comes at.
TEST_F(LivesTest, ADueTimeChainStaysOnWholeSecondsWhateverTheCheckMoment) {
    // Steps of 7 ms sample the whole second with varied last digits. A fraction that crept into
    // the due time would break the comparison with 640.
    for (int ms = 0; ms < 1000; ms += 7) {
        SCOPED_TRACE(ms);
        Engine::Preferences::Store().SetInt("lives", 0);
        Engine::Preferences::Store().SetString("nextLifeRestoreTime", Due(220));
        LivesManager* lives = LivesManager::Instance();
        Clock::SetFixed(T + seconds{600} + milliseconds{ms});
        lives->CheckRestoredLives();
        EXPECT_EQ(StoredLives(), 2);
        EXPECT_EQ(StoredDue(), Due(640));
        // A fresh ledger for the next moment, reading the store anew.
        Engine::GameObject::Destroy(lives->GetGameObject());
        Step();
    }
}

TEST_F(LivesTest, AStoredCountOutOfRangeIsRepaired) {
    // Stored before the manager exists, since the repair happens while it is being made.
    Engine::Preferences::Store().SetInt("lives", 7);
    LivesManager::Instance();
    EXPECT_EQ(StoredLives(), 3);
    EXPECT_EQ(Logged("stored lives out of range", Engine::LogLevel::Warning), 1);
}

TEST(NoLifeLabelTest, MinutesAndSecondsWithoutHours) {
    // Whole hours are dropped, not turned into minutes: 3725 seconds are 1 h 2 min 5 s and show as
    // 02:05.
    for (auto [secs, text] : {std::pair{75, "01:15"}, {3725, "02:05"}, {0, "00:00"}, {59, "00:59"}})
        EXPECT_EQ(NoLifeScreenManager::FormatMinutesSeconds(seconds{secs}), text);
}

}  // namespace
