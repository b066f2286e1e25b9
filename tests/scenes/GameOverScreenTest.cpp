// The game-over screen's arrival and payoff on the real "Game" layout: what it shows as
// the round's result stays exact while it counts up and celebrates.
#include <string>

#include "gameplay/GameOverPresenter.h"
#include "gameplay/GameState.h"
#include "gameplay/GameTest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ChallengeManager.h"
#include "shell/SettingsController.h"

namespace {

// Plays a short round on the real layout up to the game-over panel, then steps time to chosen
// moments of the presenter's arrival and count-up and reads the widgets there. Most tests start
// with the round helper, which also looks up the presenter they inspect. The waits are built from
// the presenter's own timing constants, so they follow when those change. Game state and the
// challenge manager hold the expected values, and the widgets must agree with them after a step.
class GameOverScreenTest : public GameTest {
protected:
    /// Two touches, a tap on the grass, and the screen's first frame.
    void PlayARoundOfTwo() {
        LoadGame();
        SkipCountdown();
        PlayMove();
        PlayMove();
        ClickWorld({3.5f, -6.5f});
        ASSERT_TRUE(StepUntil([this] { return State().m_GameOverPanel->ActiveSelf(); }));
        Step();
        m_presenter = Engine::World::Current().FindFirstObjectOfType<GameOverPresenter>();
        ASSERT_NE(m_presenter, nullptr);
    }
    void StepPastTheCelebrationStart() {
        // The tenth of a second puts the clock clearly past the end of the count, not on its last
        // frame.
        StepSeconds(GameOverPresenter::ARRIVAL_SECONDS + GameOverPresenter::COUNT_SECONDS + 0.1f);
    }

    GameOverPresenter* m_presenter = nullptr;
};

}  // namespace

TEST_F(GameOverScreenTest, ArrivesWithAFadeAndASlideWithinAThirdOfASecond) {
    PlayARoundOfTwo();
    // One frame in, the fade has barely begun: 0.3 is well under the 0.78 it ends on.
    EXPECT_LT(m_presenter->m_backdrop->GetColor().a, 0.3f);
    auto* content = m_presenter->m_content->GetComponent<Engine::RectTransform>();
    // The content starts more than 50 units below its resting place at 0, so it slides upwards.
    EXPECT_LT(content->AnchoredPosition().y, -50);
    StepSeconds(0.3f);
    // Exact end values, not near ones: the arrival has to land on its targets and stop there.
    EXPECT_FLOAT_EQ(m_presenter->m_backdrop->GetColor().a, 0.78f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
}

TEST_F(GameOverScreenTest, TheScoreCountsUpOverTheLabelThatKeepsIt) {
    PlayARoundOfTwo();
    const std::string score = std::to_string(State().Score());
    StepSeconds(GameOverPresenter::ARRIVAL_SECONDS + 0.1f);
    // The label holds the final score from the start and is only disabled while the other text
    // counts, so whoever reads it never sees a partial number.
    EXPECT_EQ(State().m_gameOverScore->GetText(), score);
    EXPECT_FALSE(State().m_gameOverScore->IsActiveAndEnabled());
    ASSERT_TRUE(m_presenter->m_countingScore->IsActiveAndEnabled());
    // A tenth of a second into the count the shown number must still be below the score; a count
    // that jumped to its end would fail here.
    EXPECT_LT(std::stoi(m_presenter->m_countingScore->GetText()), int(State().Score()));
    // Together with the wait above this is 0.1 s past the end of the count, when the two texts
    // have changed places.
    StepSeconds(GameOverPresenter::COUNT_SECONDS);
    EXPECT_TRUE(State().m_gameOverScore->IsActiveAndEnabled());
    EXPECT_FALSE(m_presenter->m_countingScore->GetGameObject()->ActiveSelf());
}

TEST_F(GameOverScreenTest, ANewBestIsCelebratedAndAnEqualOrLowerScoreIsNot) {
    struct Case {
        int storedBest;
        bool celebrated;
    };
    for (const Case& c : {Case{0, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.storedBest);
        // Stored before the round is loaded, so the round is played against this best. The two
        // touches beat 0 and stay below 1000.
        Engine::Preferences::Store().SetInt("bestScore", c.storedBest);
        PlayARoundOfTwo();
        StepPastTheCelebrationStart();
        EXPECT_EQ(m_presenter->m_newBestBadge->ActiveSelf(), c.celebrated);
    }
}

TEST_F(GameOverScreenTest, AMedalWonInTheRoundIsAnnouncedBesideTheMedal) {
    PlayARoundOfTwo();
    StepPastTheCelebrationStart();
    EXPECT_FALSE(m_presenter->m_medalWonBadge->ActiveSelf());
    // Set by hand in place of winning a medal. The badge was hidden a moment ago with the screen
    // already up, so the presenter has to notice the change on a later frame.
    State().CompletedAchievement = Zarvo::ChallengeManager::Instance()->GetNextAchievement();
    Step();
    EXPECT_TRUE(m_presenter->m_medalWonBadge->ActiveSelf());
}

TEST_F(GameOverScreenTest, TheCurrentChallengeIsNamedAndSkippingMovesToTheNext) {
    PlayARoundOfTwo();
    Zarvo::ChallengeManager& challenges = *Zarvo::ChallengeManager::Instance();
    // Copied as text, because skipping changes which challenge is the current one.
    const std::string current = challenges.GetCurrentChallenge()->Name();
    EXPECT_EQ(m_presenter->m_currentChallengeText->GetText(), current);
    m_presenter->m_skipButton->OnPointerClick();
    Step();
    // Two checks: the text changed, and it changed to the challenge the manager now holds, not
    // just to another name.
    EXPECT_NE(m_presenter->m_currentChallengeText->GetText(), current);
    EXPECT_EQ(m_presenter->m_currentChallengeText->GetText(), challenges.GetCurrentChallenge()->Name());
}

TEST_F(GameOverScreenTest, TheSettingsPanelDimsTheScreenBehindIt) {
    PlayARoundOfTwo();
    SettingsController::Instance()->Show();
    Step();
    Engine::GameObject* dim = SettingsController::Instance()->GetGameObject();
    const auto* image = dim->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_GE(image->GetColor().a, 0.5f);
    EXPECT_TRUE(dim->GetComponent<Engine::RectTransform>()->Bleeds());
}

TEST_F(GameOverScreenTest, NoCaptionShowsItsTextKeyInTheFrameTheScreenAppears) {
    LoadGame();
    SkipCountdown();
    PlayMove();
    ClickWorld({3.5f, -6.5f});
    // Written out without the round helper, whose extra step would already be one frame too late:
    // the caption is read in the very frame in which the panel becomes active.
    ASSERT_TRUE(StepUntil([this] { return State().m_GameOverPanel->ActiveSelf(); }));
    Engine::GameObject* content = State().m_GameOverPanel->FindChild("Sliding Content");
    ASSERT_NE(content, nullptr);
    // Shown in the middle of a frame, started before that frame is drawn.
    EXPECT_EQ(content->FindChild("Title")->GetComponent<Engine::Text>()->GetText(), "Game over");
}
