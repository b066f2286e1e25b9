/*
 * Builds the level bar, the toast display and the next-medal area with the scene builders and
 * checks what a player would see. Each fixture puts its widget in a fresh layout; the tests then
 * change the state through the managers or the store, or click, and let frames pass before reading
 * texts, sprites and positions. The bar tests read it straight after AddXP, so it has to follow a
 * gain without waiting for a frame. Toast tests depend on timing, as a toast slides in, holds and
 * leaves before the next one may come.
 */
#include <string>

#include "framework/LocalizationManager.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/Constants.h"
#include "progression/LevelUpBarController.h"
#include "progression/NextMedalDetails.h"
#include "progression/ProgressionSystem.h"
#include "progression/ToastNotificationController.h"
#include "progression/ToastNotificationManager.h"
#include "scenes/ProgressionWidgets.h"
#include "scenes/UiKit.h"
#include "tests/progression/CatalogueTest.h"

using Zarvo::ToastNotification;
using Zarvo::ToastNotificationType;

namespace {

// In screen coordinates, which is what a click takes and what lets objects on different canvases
// be compared.
Engine::Vec2 CentreOf(Engine::GameObject* object) {
    return object->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
}

class LevelBarTest : public EngineTest {
protected:
    // The stored total is written before the bar is built, so the bar's first display already
    // shows it.
    Zarvo::LevelUpBarController* Show(int storedXP) {
        Engine::Preferences::Store().SetInt("xp", storedXP);
        Zarvo::LevelUpBarController* bar = nullptr;
        LoadLayout([&bar] { bar = BuildLevelBar(UiKit::Canvas("Menu"), UiKit::Place{.size = {1000, 110}}); });
        Step();
        return bar;
    }
};

class ToastTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadLayout([this] { m_toast = BuildToastDisplay(); });
    }
    static void Raise(ToastNotificationType type, const std::string& text) {
        Zarvo::ToastNotificationManager::Instance()->AddNotification(ToastNotification(type, text));
    }
    // An empty string stands for a hidden toast, whatever text it still carries.
    std::string Shown() const {
        return m_toast->m_challengeNoticationContainer->ActiveSelf() ? m_toast->m_notificationText->GetText() : "";
    }
    // Offset from the slot the toast rests on: 0 is in place, positive is above it and negative
    // below.
    float ToastY() const {
        return m_toast->m_challengeNoticationContainer->GetComponent<Engine::RectTransform>()->AnchoredPosition().y;
    }

    Zarvo::ToastNotificationController* m_toast = nullptr;
};

class NextMedalTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // The start-up objects and the area are built in one layout, so that the managers the area
        // asks are there together with it.
        LoadLayout([this] {
            BuildStartup();
            m_area = BuildNextMedalArea(UiKit::Canvas("GameOver"), UiKit::Place{.size = kNextMedalAreaSize});
        });
        Step();
    }
    Engine::GameObject* Panel() const { return m_area.details->m_nextMedalPanel; }
    // The click is handled in the frame that follows, so the step belongs to the tap.
    void Tap(Engine::GameObject* object) {
        m_backend.Click(CentreOf(object));
        Step();
    }
    std::string Line(int i) const { return m_area.details->m_objectivesProgressText[i]->GetText(); }

    NextMedalArea m_area;
};

}  // namespace

TEST_F(LevelBarTest, AFreshPlayerSeesAnEmptyBarFromOneToTwo) {
    Zarvo::LevelUpBarController* bar = Show(0);
    EXPECT_EQ(bar->m_currentLevelText->GetText(), "1");
    EXPECT_EQ(bar->m_nextLevelText->GetText(), "2");
    EXPECT_FLOAT_EQ(bar->m_levelUpSlider->Value(), 0);
    EXPECT_EQ(bar->m_xpText->GetText(), "0 / 50 XP");
}

TEST_F(LevelBarTest, FollowsEveryGain) {
    Zarvo::LevelUpBarController* bar = Show(148);
    Zarvo::ProgressionSystem::Instance()->AddXP(3, true);
    EXPECT_EQ(bar->m_currentLevelText->GetText(), "4");
    EXPECT_EQ(bar->m_nextLevelText->GetText(), "5");
    // 148 + 3 = 151, and level 4 begins at 150 and is 60 long, which leaves 1 of 60.
    EXPECT_FLOAT_EQ(bar->m_levelUpSlider->Value(), 1.0f / 60.0f);
    EXPECT_EQ(bar->m_xpText->GetText(), "1 / 60 XP");
}

// From the first point to the last of a level the fill is a pill inside the track, never
// narrower than it is high, so its round ends keep their shape.
TEST_F(LevelBarTest, TheFillGrowsFromARoundSliverInsideTheTrack) {
    Zarvo::LevelUpBarController* bar = Show(1);  // 1 of 50
    Engine::GameObject* track = bar->GetGameObject()->FindChild("Slider");
    Engine::GameObject* pill = track->FindChild("Fill Area")->FindChild("Fill")->FindChild("Pill");
    const Engine::Rect inside = track->GetComponent<Engine::RectTransform>()->CanvasRect();
    float lastWidth = 0;
    // The gain of 0 looks at the bar as it was built; the last one stops at 49, one short of the
    // next level, where the fill would start again.
    for (int gain : {0, 24, 24}) {  // 1, 25 and 49 of 50
        Zarvo::ProgressionSystem::Instance()->AddXP(gain, true);
        const Engine::Rect r = pill->GetComponent<Engine::RectTransform>()->CanvasRect();
        SCOPED_TRACE(bar->m_xpText->GetText());
        EXPECT_GT(r.x, inside.x);
        EXPECT_LT(r.x + r.width, inside.x + inside.width);
        EXPECT_GT(r.y, inside.y);
        EXPECT_LT(r.y + r.height, inside.y + inside.height);
        EXPECT_GE(r.width, r.height);
        // Starting from 0, this also demands that the fill grows at each step, so a minimum width
        // may not swallow the difference between 1 and 25.
        EXPECT_GT(r.width, lastWidth);
        lastWidth = r.width;
    }
}

TEST_F(LevelBarTest, HidesAtTheTopLevel) {
    Zarvo::LevelUpBarController* bar = Show(34209);
    ASSERT_TRUE(bar->GetGameObject()->ActiveSelf());
    Zarvo::ProgressionSystem::Instance()->AddXP(1, true);
    EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());
    // The texts are brought up to date even though the bar is hidden: level 30 has no next one, so
    // that text is empty.
    EXPECT_EQ(bar->m_currentLevelText->GetText(), "30");
    EXPECT_EQ(bar->m_nextLevelText->GetText(), "");
}

TEST_F(EngineTest, ToastsWithoutADisplayAreDropped) {
    Zarvo::ToastNotificationManager::Instance()->AddNotification(
        ToastNotification(ToastNotificationType::LevelUp, "up"));
    Zarvo::ToastNotificationController* toast = nullptr;
    LoadLayout([&toast] { toast = BuildToastDisplay(); });
    // Time enough for a stored toast to turn up, if the manager had kept it for the display built
    // after it was raised.
    Step(10);
    EXPECT_FALSE(toast->m_challengeNoticationContainer->ActiveSelf());
}

TEST_F(ToastTest, ToastsOfOneFrameComeOneCooldownApart) {
    Raise(ToastNotificationType::LevelUp, "up");
    Raise(ToastNotificationType::Highscore, "best");
    Step();
    EXPECT_EQ(Shown(), "up");
    // The first toast is still up after 3.4 s and has given way by 3.55 s, so the change falls
    // between the two.
    StepSeconds(3.4f);
    EXPECT_EQ(Shown(), "up");
    StepSeconds(0.15f);
    EXPECT_EQ(Shown(), "best");
}

TEST_F(ToastTest, EachKindHasItsSlideBackgroundAndIcon) {
    // The state name also serves as the message text. Background and icon are pointers to members,
    // because the sprites belong to a controller that each test builds anew.
    struct Case {
        ToastNotificationType type;
        const char* state;
        Engine::Sprite Zarvo::ToastNotificationController::*background;
        Engine::Sprite Zarvo::ToastNotificationController::*icon;
    };
    using C = Zarvo::ToastNotificationController;
    const Case cases[] = {
        {ToastNotificationType::ActiveChallenge, "Anim_toast_from_bottom", &C::m_notificationBackground_Silver,
         &C::m_notificationIcon_ActiveChallenge},
        {ToastNotificationType::ChallengeCompleted, "Anim_toast_from_top", &C::m_notificationBackground_Silver,
         &C::m_notificationIcon_ChallengeCompleted},
        {ToastNotificationType::LevelUp, "Anim_toast_from_top", &C::m_notificationBackground_Gold,
         &C::m_notificationIcon_LevelUp},
        {ToastNotificationType::Highscore, "Anim_toast_from_top", &C::m_notificationBackground_Bronze,
         &C::m_notificationIcon_Highscore},
    };
    // Raised together so that they queue; the loop below then relies on their coming out in the
    // same order, one for each 3.5 s.
    for (const Case& c : cases) Raise(c.type, c.state);
    for (const Case& c : cases) {
        Step();
        EXPECT_EQ(m_toast->m_animator->CurrentStateName(), c.state);
        EXPECT_EQ(m_toast->m_notificationIconBackground->GetSprite(), m_toast->*c.background) << c.state;
        EXPECT_EQ(m_toast->m_notificationIconImage->GetSprite(), m_toast->*c.icon) << c.state;
        StepSeconds(3.5f);
    }
}

TEST_F(ToastTest, SlidesInFromItsEdgeHoldsAndLeaves) {
    struct Case {
        ToastNotificationType type;
        // Multiplied into the height, it lets one comparison serve both edges: a toast below at
        // -2300 and one above at 2300 both read as 2300.
        float sign;  // -1 bottom, +1 top
    };
    // From any slot of the 1920-unit safe area to past the far edge of the tallest phone
    // (9:21, 2520 units): the toast's far edge still clears the screen.
    constexpr float kOutOfSight = 1920.0f / 2 + 2520.0f / 2;
    for (const Case c : {Case{ToastNotificationType::ActiveChallenge, -1}, Case{ToastNotificationType::LevelUp, 1}}) {
        Raise(c.type, "message");
        Step();
        // One frame of the slide has already passed, so the toast may have come up to 100 units
        // closer than its starting place.
        EXPECT_GT(c.sign * ToastY(), kOutOfSight - 100);  // coming in
        StepSeconds(1);
        EXPECT_FLOAT_EQ(ToastY(), 0);  // on its slot
        StepSeconds(2.4f);
        EXPECT_GT(c.sign * ToastY(), kOutOfSight);  // gone again, before the next may come
        // Brings the time to 3.6 s, past the cooldown, so the next case's toast is shown in its
        // first frame.
        StepSeconds(0.2f);
    }
}

TEST_F(EngineTest, AToastRestsOnTheLastOfItsSlotsOnScreen) {
    Engine::GameObject* round = nullptr;
    Engine::GameObject* gameOver = nullptr;
    Zarvo::ToastNotificationController* toast = nullptr;
    LoadLayout([&] {
        round = ToastSlot(UiKit::Canvas("Round"), UiKit::Place{UiKit::kTop, {0, -390}, kToastSize});
        gameOver = ToastSlot(UiKit::Canvas("GameOver"), UiKit::Place{UiKit::kTop, {0, -235}, kToastSize});
        // The order of the slots matters: of those whose canvas is enabled, the last one is where
        // the toast rests.
        toast = BuildToastDisplay({round, gameOver});
    });
    const auto centre = [](const Engine::GameObject* o) {
        return o->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    };
    const auto expectAt = [&](const Engine::GameObject* slot) {
        const Engine::Vec2 shown = centre(toast->m_challengeNoticationContainer), wanted = centre(slot);
        EXPECT_NEAR(shown.x, wanted.x, 0.01f);
        EXPECT_NEAR(shown.y, wanted.y, 0.01f);
    };
    // With the game-over canvas off, the round's slot is the one left on screen.
    gameOver->Parent()->GetComponent<Engine::Canvas>()->SetEnabled(false);
    Zarvo::ToastNotificationManager::Instance()->AddNotification(
        ToastNotification(ToastNotificationType::LevelUp, "up"));
    StepSeconds(1);
    expectAt(round);
    // Switched on while the toast is still showing: it has to move to the other slot within a
    // frame, without a new toast being raised.
    gameOver->Parent()->GetComponent<Engine::Canvas>()->SetEnabled(true);
    Step();
    expectAt(gameOver);
}

TEST_F(ToastTest, TheMessageKeepsItsBoldMarkup) {
    Raise(ToastNotificationType::ActiveChallenge, "<b>Next</b>\nMake 3 kicks");
    Step();
    EXPECT_TRUE(m_toast->m_notificationText->Rich());
    // The tags stay in the text as they were given; Rich is what makes them count as markup.
    EXPECT_EQ(Shown(), "<b>Next</b>\nMake 3 kicks");
}

TEST_F(NextMedalTest, ATapListsTheBronzeObjectivesFromZero) {
    ASSERT_FALSE(Panel()->ActiveSelf());
    Tap(m_area.details->GetGameObject());
    ASSERT_TRUE(Panel()->ActiveSelf());
    const char* stats[] = {"OBJ_STAT_KICKS_COUNT_TOTAL", "OBJ_STAT_PERFECTS_COUNT_TOTAL", "OBJ_STAT_TAPX2_COUNT_TOTAL"};
    const char* targets[] = {"200", "50", "25"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Line(i),
                  std::string("0 / ") + targets[i] + " " + Zarvo::LocalizationManager::GetLocalizedValue(stats[i]));
}

TEST_F(NextMedalTest, ProgressIsCappedAtTheTarget) {
    Stats().SetStat(Zarvo::Constants::STAT_KICKS_COUNT_TOTAL, 250);
    Tap(m_area.details->GetGameObject());
    // rfind from position 0 tests the beginning of the line. The space after the target makes sure
    // the number ends there, and the 250 kicks are shown as 200.
    EXPECT_EQ(Line(0).rfind("200 / 200 ", 0), 0u) << Line(0);
}

TEST_F(NextMedalTest, TheCloseButtonHidesThePanel) {
    Tap(m_area.details->GetGameObject());
    Tap(Panel()->FindChild("Card")->FindChild("Close"));
    EXPECT_FALSE(Panel()->ActiveSelf());
}

TEST_F(NextMedalTest, WithEveryMedalWonATapOnlyLogs) {
    // The medals are marked after the area was built, so the tap has to look at the store's
    // present state to find none left.
    for (const Zarvo::Challenge& medal : Goals().Achievements()) Engine::Preferences::Store().SetInt(medal.m_name, 1);
    Tap(m_area.details->GetGameObject());
    EXPECT_FALSE(Panel()->ActiveSelf());
    EXPECT_EQ(Logged("NextMedalDetails: no next achievement!", Engine::LogLevel::Error), 1);
}
