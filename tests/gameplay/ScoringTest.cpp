// Booking touches and the game-over screen's figures.
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/ChallengeManager.h"
#include "progression/Constants.h"
#include "progression/ProgressionSystem.h"
#include "progression/StatsManager.h"
#include "progression/ToastNotificationManager.h"

using Animation = JuggleController::ECharacterAnimationState;
using ControlType = SensorController::ControlType;
using Zarvo::Constants;

namespace {

// Books touches straight into GameState, without flying the ball, and checks the score,
// statistics, stored best, reminders, medals and toasts that follow. The fixture listens to the
// toast event for the length of a test and collects what is raised, so tests count toasts by type.
// Most tests load the real scene and step once, so that its components have started before
// anything is booked. The last one uses a bare layout instead and reads the log.
class ScoringTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        m_token = Zarvo::ToastNotificationManager::onToastNotification.Subscribe(
            [this](const Zarvo::ToastNotification& toast) { m_toasts.push_back(toast); });
    }
    void TearDown() override {
        // The event is static and outlives the fixture while the handler holds a pointer to it, so
        // the subscription has to end here, before the object goes away.
        Zarvo::ToastNotificationManager::onToastNotification.Unsubscribe(m_token);
        GameTest::TearDown();
    }
    // The defaults, a single tap with the left foot, add nothing to the knee, header or multi-tap
    // statistics, so a test names only what it is about.
    void Book(ScoreType score, ControlType control = ControlType::Tap, Animation kick = Animation::LeftFoot) {
        State().IncreaseScore(score, control, kick);
    }
    int Stat(const char* name) { return Zarvo::StatsManager::Instance()->GetStat(name); }
    int Toasts(Zarvo::ToastNotificationType type) const {
        int n = 0;
        for (const auto& t : m_toasts) n += t.m_type == type;
        return n;
    }

    std::vector<Zarvo::ToastNotification> m_toasts;
    Engine::Event<Zarvo::ToastNotification>::Token m_token = 0;
};

}  // namespace

TEST_F(ScoringTest, PerfectChainKeepsTheLongestRun) {
    LoadGame();
    Step();
    for (ScoreType s : {ScoreType::Perfect, ScoreType::Perfect, ScoreType::Perfect, ScoreType::Good, ScoreType::Perfect,
                        ScoreType::Perfect})
        Book(s);
    EXPECT_EQ(State().Perfects(), 5u);
    EXPECT_EQ(State().PerfectChain(), 2);
    // The statistic keeps the first run of 3, although the run going on at the end is only 2.
    EXPECT_EQ(Stat(Constants::STAT_PERFECTS_CHAIN_SESSION), 3);
    EXPECT_EQ(Stat(Constants::STAT_PERFECTS_COUNT_SESSION), 5);
    EXPECT_EQ(State().Score(), 17u);
}

TEST_F(ScoringTest, DoubleTapKneeGoodBooksItsPointsExperienceAndStatistics) {
    LoadGame();
    Step();
    // Experience is checked as a gain over this value, so what the player already had does not
    // matter.
    const int xp = Zarvo::ProgressionSystem::Instance()->GetXP();
    Book(ScoreType::Good, ControlType::Tapx2, Animation::RightKnee);
    EXPECT_EQ(State().Score(), 2u);
    EXPECT_EQ(State().JuggleCount(), 1u);
    // A touch earns as much experience as points: 2 for a Good.
    EXPECT_EQ(Zarvo::ProgressionSystem::Instance()->GetXP(), xp + 2);
    EXPECT_EQ(Stat(Constants::STAT_SCORE_SESSION), 2);
    for (const char* stat :
         {Constants::STAT_KICKS_COUNT_TOTAL, Constants::STAT_KICKS_COUNT_SESSION, Constants::STAT_KNEE_COUNT_SESSION,
          Constants::STAT_KNEE_COUNT_TOTAL, Constants::STAT_TAPX2_COUNT_TOTAL, Constants::STAT_TAPX2_COUNT_SESSION})
        EXPECT_EQ(Stat(stat), 1) << stat;
    // Neighbouring statistics stay at zero, which shows that the touch was not booked under a
    // wrong kind as well.
    for (const char* stat :
         {Constants::STAT_HEADER_COUNT_TOTAL, Constants::STAT_TAPX3_COUNT_TOTAL, Constants::STAT_PERFECTS_COUNT_TOTAL})
        EXPECT_EQ(Stat(stat), 0) << stat;
}

TEST_F(ScoringTest, BestScoreIsStoredOnlyWhenBeaten) {
    struct Case {
        std::optional<int> stored;
        int perfects;
        int expectedBest;
        bool toast;
    };
    // A tie is not a new best: two Perfects make 6 against a stored 6. Three make 9 and win. A
    // missing best reads as 0, so a score of 0 does not beat it and no key is written, yet it does
    // beat a stored -4.
    for (Case c : {Case{std::nullopt, 0, 0, false}, Case{5, 0, 5, false}, Case{6, 2, 6, false}, Case{6, 3, 9, true},
                   Case{-4, 0, 0, true}}) {
        // -999 only labels the case without a stored best in a failure message.
        SCOPED_TRACE(c.stored.value_or(-999));
        // New preferences for each case, or the best stored by the one before would carry over.
        // They go in before the scene loads.
        Engine::Preferences::Install(std::make_unique<Engine::Preferences>());
        if (c.stored) Engine::Preferences::Store().SetInt("bestScore", *c.stored);
        // The fixture's list spans all the cases, so it is emptied for the count of highscore
        // toasts to be this round's own.
        m_toasts.clear();
        LoadGame();
        Step();
        for (int i = 0; i < c.perfects; ++i) Book(ScoreType::Perfect);
        State().GameOver();
        EXPECT_EQ(Engine::Preferences::Store().HasKey("bestScore"), c.stored.has_value() || c.toast);
        EXPECT_EQ(Engine::Preferences::Store().GetInt("bestScore"), c.expectedBest);
        EXPECT_EQ(State().m_gameOverBestScore->GetText(), std::to_string(c.expectedBest));
        EXPECT_EQ(State().m_gameOverScore->GetText(), std::to_string(3 * c.perfects));
        EXPECT_EQ(Toasts(Zarvo::ToastNotificationType::Highscore), c.toast ? 1 : 0);
        EXPECT_TRUE(State().m_GameOverPanel->ActiveSelf());
    }
}

TEST_F(ScoringTest, GameOverReplacesEarlierRemindersWithFourFreshOnes) {
    LoadGame();
    Step();
    auto& notifications = Engine::LocalNotifications::Service();
    // A notification of another category, which must survive both calls.
    notifications.Schedule({"other", "kept", "some.other.category"}, std::chrono::hours(5));
    State().GameOver();
    // Moves the clock so that the two sets can be told apart: reminders left from the first call
    // would be due 60 s too early.
    Engine::Clock::Advance(std::chrono::seconds(60));
    State().GameOver();
    std::vector<std::chrono::seconds> due;
    int others = 0;
    for (const auto& request : notifications.Pending()) {
        if (request.content.categoryId != GameState::kCallbackCategory) {
            ++others;
            continue;
        }
        // Measured from the present time, so whole days prove that the second call made them.
        due.push_back(std::chrono::duration_cast<std::chrono::seconds>(request.due - Engine::Clock::UtcNow()));
        EXPECT_EQ(request.content.title, "The ball is waiting for you!");
    }
    EXPECT_EQ(others, 1);
    using std::chrono::days;
    const std::vector<std::chrono::seconds> expected{days(1), days(3), days(7), days(30)};
    EXPECT_EQ(due, expected);
    // The first call finds no reminders to cancel and the second finds four; the unrelated one
    // adds no line.
    EXPECT_EQ(Logged("Cancelling notification: "), 4);
}

TEST_F(ScoringTest, MedalViewHidesWhatDoesNotExist) {
    LoadGame();
    Step();
    State().GameOver();
    EXPECT_FALSE(State().m_gameOverCurrentMedalImage->GetGameObject()->ActiveSelf());  // none won yet
    EXPECT_TRUE(State().m_gameOverNextMedalImage->GetGameObject()->ActiveSelf());
    // The game-over screen shows the same next medal as the preview does.
    EXPECT_EQ(State().m_gameOverNextMedalImage->GetSprite(), State().m_medalPreviewNextMedalImage->GetSprite());
    EXPECT_NE(State().m_gameOverNextMedalImage->GetSprite(), nullptr);

    // Totals this high meet the challenges' goals, so that the last medal can be won.
    for (const char* stat :
         {Constants::STAT_KICKS_COUNT_TOTAL, Constants::STAT_PERFECTS_COUNT_TOTAL, Constants::STAT_TAPX2_COUNT_TOTAL,
          Constants::STAT_TAPX3_COUNT_TOTAL, Constants::STAT_KNEE_COUNT_TOTAL, Constants::STAT_HEADER_COUNT_TOTAL})
        Zarvo::StatsManager::Instance()->SetStat(stat, 100000);
    // Goes on as long as a call reports progress, so that no challenge, and with it no next medal,
    // is left.
    while (Zarvo::ChallengeManager::Instance()->CheckAchievements()) {}
    LoadGame();
    Step();
    State().GameOver();
    EXPECT_TRUE(State().m_gameOverCurrentMedalImage->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(State().m_gameOverNextMedalImage->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(State().m_gameOverNextMedalText->GetGameObject()->ActiveSelf());
    // The next medal is hidden because there is none, not because its picture could not be found.
    EXPECT_EQ(Logged("RefreshMedalView: sprite not found"), 0);
}

TEST_F(ScoringTest, RoundStartAnnouncesTheCurrentChallengeAndSkipCompletesIt) {
    LoadGame();
    Step();
    // Must stop the test on failure, as the next line reads the first toast and the list could be
    // empty.
    ASSERT_EQ(Toasts(Zarvo::ToastNotificationType::ActiveChallenge), 1);
    EXPECT_EQ(m_toasts.front().m_text, "<b>Next challenge</b>\nMake 3 kicks");
    // Taken before the skip, which moves the manager on to another challenge; the pointer still
    // identifies the completed one.
    Zarvo::Challenge* current = Zarvo::ChallengeManager::Instance()->GetCurrentChallenge();
    State().SkipChallenge();
    EXPECT_EQ(State().CompletedChallenge, current);
    EXPECT_TRUE(current->IsCompleted());
    EXPECT_NE(Zarvo::ChallengeManager::Instance()->GetCurrentChallenge(), current);
}

// Without registered statistics every raise is logged by name, so the log tells their order.
TEST_F(EngineTest, ATouchRaisesItsStatisticsInTheirOrder) {
    GameState* state = nullptr;
    // The layout holds nothing but the GameState, so no statistics are registered and each raise
    // leaves its log line.
    LoadLayout([&state] { state = Engine::GameObject::Create("GameState")->AddComponent<GameState>(); });
    struct Case {
        ScoreType score;
        ControlType control;
        Animation kick;
        std::vector<std::string> raised;
    };
    // The order within a pair is not uniform: headers raise the total before the session, knees
    // the session before the total. The third case shows that a foot kick with a single tap,
    // judged Good, raises just the first three.
    const Case cases[] = {
        {ScoreType::Perfect,
         ControlType::Tapx3,
         Animation::Head,
         {Constants::STAT_SCORE_SESSION, Constants::STAT_KICKS_COUNT_TOTAL, Constants::STAT_KICKS_COUNT_SESSION,
          Constants::STAT_HEADER_COUNT_TOTAL, Constants::STAT_HEADER_COUNT_SESSION, Constants::STAT_TAPX3_COUNT_TOTAL,
          Constants::STAT_TAPX3_COUNT_SESSION, Constants::STAT_PERFECTS_COUNT_TOTAL,
          Constants::STAT_PERFECTS_COUNT_SESSION}},
        {ScoreType::Ok,
         ControlType::Tapx2,
         Animation::LeftKnee,
         {Constants::STAT_SCORE_SESSION, Constants::STAT_KICKS_COUNT_TOTAL, Constants::STAT_KICKS_COUNT_SESSION,
          Constants::STAT_KNEE_COUNT_SESSION, Constants::STAT_KNEE_COUNT_TOTAL, Constants::STAT_TAPX2_COUNT_TOTAL,
          Constants::STAT_TAPX2_COUNT_SESSION}},
        {ScoreType::Good,
         ControlType::Tap,
         Animation::RightFoot,
         {Constants::STAT_SCORE_SESSION, Constants::STAT_KICKS_COUNT_TOTAL, Constants::STAT_KICKS_COUNT_SESSION}},
    };
    const std::string prefix = "StatsManager::IncrementStat: stat not found: ";
    for (const Case& c : cases) {
        // Clears the lines of the layout and of the case before, leaving only this touch's raises.
        Engine::Log::ClearCaptured();
        state->IncreaseScore(c.score, c.control, c.kick);
        std::vector<std::string> raised;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.text.rfind(prefix, 0) == 0) raised.push_back(line.text.substr(prefix.size()));
        // Comparing whole lists catches a wrong order, a missing raise and an extra one alike.
        EXPECT_EQ(raised, c.raised) << int(c.kick);
    }
}
