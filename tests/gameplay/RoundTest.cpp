// The round from the countdown to the game-over screen, on the real "Game" layout.
#include <cstdint>
#include <functional>
#include <string>

#include "GameTest.h"
#include "framework/LocalizationManager.h"
#include "gameplay/ControlMultiTap.h"
#include "gameplay/QaReporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/services/Notifications.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/SoundPlayer.h"

using Engine::Vec2;
using Engine::Vec3;

namespace {

// Plays the real scene through the fixture's helpers and then reads what the player would see:
// labels, colours, zones, sounds and screens. A typical test loads the scene, runs past the
// countdown, plays or misses moves, and checks JuggleController and GameState afterwards. A click
// is handled in the next frame, so a Step has to follow before its effect can be read. The
// game-over screen needs more time still, as it appears after a delay. The two helpers here bring
// world points and captions into the same screen coordinates, so that their places can be
// compared.
Vec2 ScreenOf(Vec3 world) { return Engine::Camera::Main()->WorldToScreenPoint(world).XY(); }

// Takes the centre of the caption's rectangle, so the result does not depend on how wide the
// current text is laid out.
Vec2 CaptionPosition(const Engine::Text& caption) {
    const Engine::Rect r = caption.GetGameObject()->GetComponent<Engine::RectTransform>()->ScreenRect();
    return r.Center();
}

// An empty patch of grass beside the character.
constexpr Vec2 kBeside{3.5f, -6.5f};

}  // namespace

TEST_F(GameTest, CountdownShowsThreeTwoOneGoAndIgnoresTapsUntilGo) {
    LoadGame();
    // The components start on this first step, and the countdown's seconds run from here.
    Step();
    EXPECT_EQ(Juggle().m_scoreText->GetText(), "3");
    EXPECT_EQ(Juggle().m_scoreText->GetColor(), Juggle().m_countdownTextColor);
    StepSeconds(1.0f);
    EXPECT_EQ(Juggle().m_scoreText->GetText(), "2");
    // Tapped in the middle of the countdown: the next number must still come on time and the game
    // must not count as started.
    ClickWorld(kBeside);
    StepSeconds(1.0f);
    EXPECT_EQ(Juggle().m_scoreText->GetText(), "1");
    EXPECT_FALSE(Juggle().GameStarted());
    SkipCountdown();
    EXPECT_EQ(Juggle().m_scoreText->GetText(), "Go!!!");
    EXPECT_FALSE(Juggle().IsGameOver());
}

TEST_F(GameTest, FirstMoveGoesToTheRightFootWithOneTapFromTenUnitsAbove) {
    LoadGame();
    Step();
    const Vec3 sensor0 = Sensor(0).Position();
    EXPECT_FLOAT_EQ(Juggle().BallPosition().x, sensor0.x);
    EXPECT_FLOAT_EQ(Juggle().BallPosition().y, sensor0.y + 10);
    // The zones stay hidden until the launch, which then shows just the one the ball is flying to.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Sensor(i).ActiveSelf()) << i;

    SkipCountdown();
    EXPECT_EQ(ActiveSensorIndex(), 0);
    EXPECT_EQ(Juggle().CurrentControlType(), SensorController::ControlType::Tap);
    EXPECT_EQ(Juggle().m_gestureTextTmp->GetText(), "Tap\nx1");
    const Vec2 caption = CaptionPosition(*Juggle().m_gestureTextTmp);
    const Vec2 expected = ScreenOf(sensor0 + Vec3{0, JuggleController::m_gestureTextYOffset, 0});
    EXPECT_NEAR(caption.x, expected.x, 0.01f);
    EXPECT_NEAR(caption.y, expected.y, 0.01f);
    float peak = -100;
    // The condition doubles as a sampler: it notes the ball's height whenever it is asked, until
    // the landing brings up the tutorial.
    StepUntil([&] {
        peak = std::max(peak, Juggle().BallPosition().y);
        return Juggle().ShowingTutorial();
    });
    // The ball starts 10 above the sensor and a flight peaks 5 above the higher of its ends, hence
    // 15.
    EXPECT_NEAR(peak, sensor0.y + 15, 0.01f);
}

TEST_F(GameTest, UntouchedFirstFlightWaitsWithTheTutorialAndItsCompletionIsOk) {
    LoadGame();
    SkipCountdown();
    StepUntilLanding();
    ASSERT_TRUE(Juggle().ShowingTutorial());
    EXPECT_TRUE(Juggle().m_tutorialUI->ActiveSelf());
    EXPECT_TRUE(Juggle().m_sensors[0]->m_tutorialOverlay->ActiveSelf());
    EXPECT_EQ(Juggle().m_scoreText->GetText(), "");
    // The background stands still while the tutorial waits; completing the move sets the speed
    // back to 1.
    for (Engine::Animator* animator : State().m_backgroundAnimations) EXPECT_EQ(animator->Speed(), 0);
    const float rotation = Juggle().m_ball->Rotation();
    // Longer than the whole 1.5 s flight, so a ball that was still moving or spinning would show
    // it.
    StepSeconds(2.0f);  // the ball rests on the sensor, still
    EXPECT_EQ(Juggle().m_ball->Rotation(), rotation);
    EXPECT_EQ(Juggle().BallPosition().XY(), Sensor(0).Position().XY());
    ClickWorld(kBeside);  // harmless while the tutorial is up
    Step();
    EXPECT_FALSE(Juggle().IsGameOver());

    SoundPlayer* sounds = SoundPlayer::Instance();
    ClickSensor(0);  // dead centre, judged Ok all the same
    Step();
    EXPECT_FALSE(Juggle().ShowingTutorial());
    EXPECT_FALSE(Juggle().m_tutorialUI->ActiveSelf());
    EXPECT_FALSE(Juggle().m_sensors[0]->m_tutorialOverlay->ActiveSelf());
    EXPECT_EQ(State().JuggleCount(), 1u);
    EXPECT_EQ(State().Score(), 1u);
    EXPECT_EQ(Juggle().m_scoreTypeTextTmp->GetText(), "Ok!");
    EXPECT_EQ(Juggle().m_scoreTypeTextTmp->GetColor(), Juggle().m_scoreTypeColor_Ok);
    EXPECT_EQ(Juggle().m_scorePointsText->GetText(), "+1");
    EXPECT_EQ(Juggle().m_scoreText->GetText(), "1");
    // The player may hold the success clip without playing it, so only both conditions together
    // would mean that the sound was heard.
    EXPECT_FALSE(sounds->m_player->Clip() == sounds->m_success && sounds->m_player->IsPlaying());
    for (Engine::Animator* animator : State().m_backgroundAnimations) EXPECT_EQ(animator->Speed(), 1);
}

TEST_F(GameTest, LandingAfterAPlayedMoveBooksItShowsTheJudgementAndPlaysTheSuccessSound) {
    LoadGame();
    SkipCountdown();
    PlayMove(0.5f);
    // A last tap within 0.5 of the sensor is under the 1.5 limit for a Perfect, worth 3 points.
    EXPECT_EQ(State().Score(), 3u);
    EXPECT_EQ(Juggle().m_scoreTypeTextTmp->GetText(), "Perfect!!");
    EXPECT_EQ(Juggle().m_scoreTypeTextTmp->GetColor(), Juggle().m_scoreTypeColor_Perfect);
    EXPECT_EQ(Juggle().m_scoreText->GetText(), "3");
    const Vec2 caption = CaptionPosition(*Juggle().m_scoreTypeTextTmp);
    const Vec2 under = ScreenOf(Sensor(0).Position());
    EXPECT_NEAR(caption.x, under.x, 0.01f);
    // This offset is added in screen units after the projection, unlike the gesture caption's,
    // which is added to the world position before it.
    EXPECT_NEAR(caption.y, under.y + JuggleController::m_scoreTypeTextOffset, 0.01f);
    SoundPlayer* sounds = SoundPlayer::Instance();
    EXPECT_TRUE(sounds->m_success && sounds->m_player->Clip() == sounds->m_success);
}

TEST_F(GameTest, PointsLabelIsEmptiedOneSecondAfterTheTouch) {
    LoadGame();
    SkipCountdown();
    PlayMove();
    EXPECT_EQ(Juggle().m_scorePointsText->GetText(), "+3");
    // Just short of the second; the 0.05 s that follows completes it, which pins the moment from
    // both sides.
    StepSeconds(0.95f);
    EXPECT_EQ(Juggle().m_scorePointsText->GetText(), "+3");
    StepSeconds(0.05f);
    EXPECT_EQ(Juggle().m_scorePointsText->GetText(), "");
}

TEST_F(GameTest, TapBesideBeforeTheFirstBookedTouchDoesNothing) {
    LoadGame();
    SkipCountdown();
    // No touch is booked yet, so the miss is forgiven: neither the marker nor the end of the round
    // may follow.
    ClickWorld(kBeside);
    Step();
    EXPECT_FALSE(Juggle().IsGameOver());
    EXPECT_FALSE(Juggle().m_tapMissedAnimation->ActiveSelf());
}

// After a booked touch, a tap beside the zones and a flight landing untouched are both
// a miss: shown where it happened, then the game-over screen after a delay.
TEST_F(GameTest, AMissAfterABookedTouchIsShownWhereItHappenedAndEndsTheRound) {
    struct Miss {
        const char* name;
        std::function<Vec2()> make;  // makes the miss and answers where it shows
        float tolerance;
        const char* scoreLabel;  // the round's score label after the miss
    };
    // The tap's place goes through screen coordinates and back, so it gets a small tolerance,
    // while the landing's must match exactly. The labels differ too: a stray tap leaves the score
    // of 3 standing, a landing empties it.
    const Miss misses[] = {
        {"tap beside",
         [this] {
             ClickWorld(kBeside);
             Step();
             return kBeside;
         },
         1e-4f, "3"},
        {"untouched landing",
         [this] {
             // Read before the landing, because the miss switches the active zone off.
             const int sensor = ActiveSensorIndex();
             StepUntilLanding();
             return Sensor(sensor).Position().XY() + Vec2{0, JuggleController::m_gestureTextYOffset};
         },
         0, ""},
    };
    for (const Miss& miss : misses) {
        SCOPED_TRACE(miss.name);
        NewEngine();  // each case a round of its own
        LoadGame();
        SkipCountdown();
        // Books a Perfect, so the miss is no longer forgiven and the final score is 3.
        PlayMove();
        const Vec2 at = miss.make();
        ASSERT_TRUE(Juggle().IsGameOver());
        EXPECT_TRUE(Juggle().m_tapMissedAnimation->ActiveSelf());
        EXPECT_NEAR(Juggle().m_tapMissedAnimation->Position().x, at.x, miss.tolerance);
        EXPECT_NEAR(Juggle().m_tapMissedAnimation->Position().y, at.y, miss.tolerance);
        EXPECT_EQ(Juggle().m_scoreTypeTextTmp->GetText(), "Miss");
        EXPECT_EQ(Juggle().m_scoreTypeTextTmp->GetColor(), Engine::Color::Red());
        const Vec2 caption = CaptionPosition(*Juggle().m_scoreTypeTextTmp);
        const Vec2 shown = ScreenOf({at.x, at.y, 0});
        EXPECT_NEAR(caption.x, shown.x, 0.01f);
        // The caption hangs 30 screen units below the projected place of the miss.
        EXPECT_NEAR(caption.y, shown.y - 30, 0.01f);
        EXPECT_FALSE(Juggle().ActiveSensor()->GetGameObject()->ActiveSelf());
        EXPECT_EQ(Juggle().m_gestureTextTmp->GetText(), "");
        EXPECT_EQ(Juggle().m_scoreText->GetText(), miss.scoreLabel);

        // Still hidden after 0.75 s and shown by 0.85 s, so the delay has to lie between the two.
        StepSeconds(0.75f);
        EXPECT_FALSE(State().m_GameOverPanel->ActiveSelf());
        StepSeconds(0.1f);
        EXPECT_TRUE(State().m_GameOverPanel->ActiveSelf());
        EXPECT_FALSE(Juggle().m_ingameUICanvas->Enabled());
        EXPECT_EQ(State().m_gameOverScore->GetText(), "3");
        EXPECT_EQ(State().m_gameOverBestScore->GetText(), "3");
        // Each case has a new engine with no earlier best, so the round's 3 becomes the stored
        // one.
        EXPECT_EQ(Engine::Preferences::Store().GetInt("bestScore"), 3);
    }
}

TEST_F(GameTest, SecondGameOverDoesNothing) {
    LoadGame();
    SkipCountdown();
    PlayMove();
    Juggle().GameOver();
    Juggle().GameOver();
    StepSeconds(1.0f);
    // GameState replaces its earlier reminders when its game over runs again, so four would be
    // left either way; this log count is what tells one run from two.
    EXPECT_EQ(Logged("Notification requests pending: "), 1);
    int reminders = 0;
    for (const auto& request : Engine::LocalNotifications::Service().Pending())
        reminders += request.content.categoryId == GameState::kCallbackCategory;
    EXPECT_EQ(reminders, 4);
}

TEST_F(GameTest, MissAfterTheMoveWasPlayedStillBooksItOnLandingButStartsNoFlight) {
    LoadGame();
    SkipCountdown();
    PlayMove();
    const int sensor = ActiveSensorIndex();
    ControlMultiTap& control = *Juggle().ActiveSensor()->m_controlTap;
    // Clicks until the move is complete, whatever number of taps it asks for. The zone is tapped
    // directly, so none of these clicks is a miss.
    while (!Juggle().MoveSuccess()) {  // complete it early, far from the ball
        ClickSensor(sensor);
        Step();
    }
    ASSERT_EQ(control.m_tapsRemaining, 0u);
    ClickWorld(kBeside);
    Step();
    ASSERT_TRUE(Juggle().IsGameOver());
    // The completed move waits for its landing to be booked, so only the first touch counts at
    // this point.
    EXPECT_EQ(State().JuggleCount(), 1u);
    // 200 frames of 1/60 s are about 3.3 s, well over the flight of just under 1.5 s.
    ASSERT_TRUE(StepUntil([this] { return State().JuggleCount() == 2; }, 200));
    // How far off the ball was at the tap decides the judgement, so the expected points are taken
    // from it instead of being fixed.
    EXPECT_EQ(State().Score(), 3u + GameState::GetScorePoints(Juggle().LastScoreType()));
    EXPECT_EQ(Juggle().m_scoreText->GetText(), std::to_string(State().Score()));
    // No zone is shown after the landing, and the ball keeps its place for a full second: no next
    // move was drawn.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Sensor(i).ActiveSelf()) << i;
    const Vec3 rest = Juggle().BallPosition();
    StepSeconds(1.0f);
    EXPECT_EQ(Juggle().BallPosition(), rest);
}

TEST_F(GameTest, EscapeLoadsTheMainMenuOnlyOnTheGameOverScreen) {
    LoadGame();
    SkipCountdown();
    PlayMove();
    // Pressed during play, where the key must leave the scene as it is.
    m_backend.PressKey(Engine::Key::Escape);
    Step();
    EXPECT_EQ(Engine::World::Current().ActiveSceneName(), "Game");
    Juggle().GameOver();
    // Waits out the delay before the game-over screen, the state in which the key is obeyed.
    StepSeconds(1.0f);
    m_backend.PressKey(Engine::Key::Escape);
    Step();
    EXPECT_EQ(Engine::World::Current().ActiveSceneName(), "MainMenu");
}

// A controller the accessor makes outside the "Game" layout has nothing to run: it goes
// away instead of shadowing the next scene's controller.
TEST_F(GameTest, ControllerMadeOnDemandOutsideTheRoundRemovesItself) {
    LoadLayout([] { Engine::GameObject::Create("Empty"); }, "Elsewhere");
    // The layout holds no controller, so asking for the instance makes one without any scene
    // references.
    JuggleController* bare = JuggleController::Instance();
    ASSERT_NE(bare, nullptr);
    bare->ReturnToIdleAnimation();  // what the character's behaviour would call
    Step();
    // Its first step finds the references missing, logs it once and removes the controller, so the
    // accessor can answer with the scene's own below.
    EXPECT_EQ(Logged("JuggleController: scene references missing"), 1);
    LoadGame();
    EXPECT_EQ(JuggleController::Instance(), &Juggle());
    SkipCountdown();
    EXPECT_EQ(ActiveSensorIndex(), 0);
}

TEST_F(GameTest, ALandingAfterAMissedTapStartsTheBackgroundAgain) {
    LoadGame();
    SkipCountdown();
    PlayMove();
    ClickWorld(kBeside);
    Step();
    ASSERT_TRUE(Juggle().IsGameOver());
    // The missed tap freezes the background while the ball is still in the air.
    for (const Engine::Animator* animator : State().m_backgroundAnimations) EXPECT_EQ(animator->Speed(), 0);
    StepUntilLanding();
    StepSeconds(1);
    ASSERT_TRUE(State().IsGameOver());
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(State().m_backgroundAnimations.empty());
    for (const Engine::Animator* animator : State().m_backgroundAnimations) {
        // Compares the time within the animation, which shows that it really advances and not
        // merely that its speed was set.
        const float before = animator->StateTime();
        Step();
        EXPECT_GT(animator->StateTime(), before) << animator->GetGameObject()->Name();
    }
}

TEST_F(GameTest, TheRoundsCaptionsComeFromTheTextTable) {
    // The text table is shared by the whole process, so the destructor puts English back even when
    // an assertion leaves the test early.
    struct English {
        ~English() { Zarvo::LocalizationManager::LoadLocalizedText("en"); }
    } restore;
    Zarvo::LocalizationManager::LoadLocalizedText("fr");
    // French sets a no-break space before the exclamation mark, and the comparison is exact.
    const std::string nbsp = "\u00A0";
    LoadGame();
    SkipCountdown();
    EXPECT_EQ(Juggle().m_scoreText->GetText(), "C'est parti" + nbsp + "!");
    EXPECT_EQ(Juggle().m_gestureTextTmp->GetText(), "Touche\nx1");
    PlayMove(0.2f);
    EXPECT_EQ(Juggle().m_scoreTypeTextTmp->GetText(), "Parfait" + nbsp + "!!");
    ClickWorld(kBeside);
    Step();
    EXPECT_EQ(Juggle().m_scoreTypeTextTmp->GetText(), "Raté");
}

// The move after the tutorial's begins in the frame the tutorial ends, often on its zone.
TEST_F(GameTest, TheQaLogNamesTheMoveAfterTheTutorialAlsoOnTheSameZone) {
    QaReporter::Install();
    bool sameZoneSeen = false;
    // After one booked touch the zone is drawn from 0 and 1 only. Several fixed seeds make a
    // repeat of zone 0 likely while keeping each run the same, and the check after the loop
    // insists that it happened.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        Engine::Random::Seed(seed);
        LoadGame();
        SkipCountdown();
        StepUntilLanding();
        ASSERT_TRUE(Juggle().ShowingTutorial());
        // Drops what the first move logged, so that a line for the same zone can only come from
        // the second.
        Engine::Log::ClearCaptured();
        ClickSensor(0);
        Step(2);
        ASSERT_EQ(State().JuggleCount(), 1u);
        sameZoneSeen |= ActiveSensorIndex() == 0;
        EXPECT_EQ(Logged("QA zone " + Juggle().ActiveSensor()->GetGameObject()->Name() + " at "), 1);
    }
    EXPECT_TRUE(sameZoneSeen) << "no seed sent the second move to the tutorial's zone";
}

TEST_F(GameTest, TheMissMarkerLeavesWithTheRoundsLabels) {
    // The second flight takes 1.485 s and the screen comes about 0.8 s after a miss. Missed at
    // once, the ball lands after the screen; missed 0.3 s before the landing, it lands first.
    for (const bool landsAfterTheScreen : {true, false}) {
        SCOPED_TRACE(landsAfterTheScreen);
        NewEngine();
        LoadGame();
        SkipCountdown();
        PlayMove();
        if (!landsAfterTheScreen) StepSeconds(Juggle().CurrentDelay() - 0.3f);  // the fall is well under way
        ClickWorld(kBeside);
        Step();
        ASSERT_TRUE(Juggle().m_tapMissedAnimation->ActiveSelf());
        ASSERT_TRUE(StepUntil([this] { return State().IsGameOver(); }));
        StepSeconds(Juggle().CurrentDelay());  // the last flight has landed
        // Asks for the hierarchy, so a marker hidden through its parent counts as gone too.
        EXPECT_FALSE(Juggle().m_tapMissedAnimation->ActiveInHierarchy());
    }
}
