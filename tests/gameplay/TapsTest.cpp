// Taps on sensors: counting, captions, pictures, the judgement by distance and the
// input rules of a frame.
#include "GameTest.h"
#include "gameplay/ControlMultiTap.h"
#include "gameplay/ScoreType.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/services/Notifications.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using Engine::Vec2;
using Engine::Vec3;
using ControlType = SensorController::ControlType;

// The completing tap measures the planar distance from the ball to the sensor, z aside.
TEST_F(GameTest, CompletingTapIsJudgedByTheBallsPlanarDistance) {
    LoadGame();
    SkipCountdown();
    SensorController& sensor = *Juggle().ActiveSensor();
    // The place is read once, before the loop, so each offset starts from the same point and the
    // cases don't add up.
    const Vec3 at = sensor.GetGameObject()->Position();
    struct Case {
        Vec3 offset;
        ScoreType expected;
    };
    // The edges belong to the worse judgement: 1.4999 is still Perfect, while exactly 1.5 is Good
    // and exactly 2.5 is Ok. The case 30 deep in z stays Perfect because only its planar distance
    // of 1 counts. The last case tells a true distance from one taken per axis: 1.5 and 2.0 are
    // each below 2.5, but together they give sqrt(2.25 + 4) = 2.5, so Ok.
    for (Case c : {Case{{1.4999f, 0, 0}, ScoreType::Perfect}, Case{{1.5f, 0, 0}, ScoreType::Good},
                   Case{{0, 2.5f, 0}, ScoreType::Ok}, Case{{0, 1.0f, 30}, ScoreType::Perfect},
                   Case{{1.5f, 2.0f, 0}, ScoreType::Ok}}) {
        // Arms the sensor again for a single tap, since the touch of the previous case has already
        // completed it.
        sensor.Activate(ControlType::Tap);
        Juggle().m_ball->SetPosition(at + c.offset);
        // Called directly and with no frame in between, so the ball is judged exactly where it was
        // put.
        sensor.OnTouchBegan();
        EXPECT_EQ(Juggle().LastScoreType(), c.expected) << c.offset.x << "," << c.offset.y;
        EXPECT_TRUE(Juggle().MoveSuccess());
    }
}

TEST_F(GameTest, TripleTapCountsDownThenCompletesAndIgnoresMoreTaps) {
    LoadGame();
    SkipCountdown();
    SensorController& sensor = *Juggle().ActiveSensor();
    ControlMultiTap& control = *sensor.m_controlTap;
    auto* animator = sensor.GetGameObject()->GetComponent<Engine::Animator>();
    sensor.Activate(ControlType::Tapx3);
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    struct Expect {
        const char* caption;
        const Engine::Sprite* sprite;
        const char* state;
    };
    // Each row is what the player sees before its click, so the click at the end of a pass leads
    // to the next row. The first row is still "idle", the two after a counted tap are "progress",
    // and the state after the third click is checked below the loop.
    for (Expect e :
         {Expect{"Tap\nx3", &control.m_spriteTapx3, "idle"}, Expect{"Tap\nx2", &control.m_spriteTapx2, "progress"},
          Expect{"Tap\nx1", &control.m_spriteTapx1, "progress"}}) {
        EXPECT_EQ(Juggle().m_gestureTextTmp->GetText(), e.caption);
        // The table holds the addresses of the control's own sprite fields, so the sprites are
        // compared as they are at this moment.
        EXPECT_EQ(control.m_sensorSprite->GetSprite(), *e.sprite);
        EXPECT_EQ(animator->CurrentStateName(), e.state);
        EXPECT_FALSE(Juggle().MoveSuccess());
        ClickSensor(0);
        Step();
    }
    EXPECT_TRUE(Juggle().MoveSuccess());
    EXPECT_EQ(control.m_tapsRemaining, 0u);
    EXPECT_EQ(Juggle().m_gestureTextTmp->GetText(), "");
    EXPECT_EQ(animator->CurrentStateName(), "success");
    // A fourth click on a finished control. The counter is unsigned, so one more decrement would
    // wrap it to a huge number instead of leaving 0, and the click must not count as a miss
    // either.
    ClickSensor(0);
    Step();
    EXPECT_EQ(control.m_tapsRemaining, 0u);
    EXPECT_FALSE(Juggle().IsGameOver());
}

TEST_F(GameTest, SensorPicturesFollowTheDemandedTaps) {
    LoadGame();
    SkipCountdown();
    SensorController& sensor = *Juggle().ActiveSensor();
    ControlMultiTap& control = *sensor.m_controlTap;
    struct Case {
        ControlType type;
        std::uint32_t taps;
        const Engine::Sprite* sprite;
        const char* caption;
    };
    for (Case c : {Case{ControlType::Tap, 1, &control.m_spriteTapx1, "Tap\nx1"},
                   Case{ControlType::Tapx2, 2, &control.m_spriteTapx2, "Tap\nx2"},
                   Case{ControlType::Tapx3, 3, &control.m_spriteTapx3, "Tap\nx3"}}) {
        // No frame is stepped in this loop: counts, picture and caption must all be right as soon
        // as Activate returns.
        sensor.Activate(c.type);
        EXPECT_EQ(control.m_tapsRequired, c.taps);
        EXPECT_EQ(control.m_tapsRemaining, c.taps);
        EXPECT_EQ(control.m_sensorSprite->GetSprite(), *c.sprite);
        EXPECT_EQ(control.DisplayText(), c.caption);
    }
    // If the sprites had not been loaded, the comparisons above could pass with null on both
    // sides; this rules that out for the x1 picture.
    EXPECT_NE(control.m_spriteTapx1, nullptr);
}

// One tap per frame: a click wins over touches; touches count only when exactly one is
// down, and a finger id past the five slots is still a tap.
TEST_F(GameTest, FrameInputRules) {
    enum class Click { None, OnTheSensor, Beside };
    struct Case {
        const char* name;
        Click click;
        std::vector<Engine::Touch> touches;
        // Every case starts with two taps demanded, so 1 means that the input counted as one tap
        // and 2 that it was ignored.
        std::uint32_t tapsLeft;
    };
    const Vec2 far{10, 10};
    // In the last case the touch lies on the sensor and would count by itself, as "one touch"
    // shows; that 2 taps are left proves that the click beside it was used instead. The held touch
    // is ignored because it did not begin in this frame.
    for (const Case& c :
         {Case{"click", Click::OnTheSensor, {}, 1},
          Case{"one touch", Click::None, {{0, {}, Engine::TouchPhase::Began}}, 1},
          Case{"finger 7", Click::None, {{7, {}, Engine::TouchPhase::Began}}, 1},
          Case{"two touches", Click::None, {{0, {}, Engine::TouchPhase::Began}, {1, {}, Engine::TouchPhase::Began}}, 2},
          Case{"held touch", Click::None, {{0, {}, Engine::TouchPhase::Stationary}}, 2},
          Case{"click beside wins", Click::Beside, {{0, {}, Engine::TouchPhase::Began}}, 2}}) {
        SCOPED_TRACE(c.name);
        // The scene is loaded anew for each case, so neither a tap already counted nor the flight
        // of the ball carries over to the next.
        LoadGame();
        SkipCountdown();
        // A double tap leaves the control unfinished after one counted tap, so a second tap
        // counted in the same frame would show as 0.
        Juggle().ActiveSensor()->Activate(ControlType::Tapx2);
        // Clicks and touches are given in screen coordinates, so the sensor's world position goes
        // through the camera first.
        const Vec2 sensor = Engine::Camera::Main()->WorldToScreenPoint(Sensor(0).Position()).XY();
        if (c.click != Click::None) m_backend.Click(c.click == Click::OnTheSensor ? sensor : far);
        // The positions in the table are left empty; each touch is placed on the sensor here, and
        // only its finger and phase come from the case.
        for (Engine::Touch t : c.touches) m_backend.AddTouch(t.fingerId, sensor, t.phase);
        Step();
        EXPECT_EQ(Juggle().ActiveSensor()->m_controlTap->m_tapsRemaining, c.tapsLeft);
    }
}

// A reminder shown mid-round is for reading: a press on it is a tap on the game.
TEST_F(GameTest, APressOnTheReminderBannerCountsAsATap) {
    LoadGame();
    SkipCountdown();
    PlayMove();
    // The miss expected at the end needs a score: a press beside the zone before the first point
    // books nothing and the round goes on.
    ASSERT_GT(State().Score(), 0u);
    // With no delay the reminder is due at once, so the single step below is enough to show its
    // banner.
    Engine::LocalNotifications::Service().Schedule({"Come back", "The ball is waiting", ""}, std::chrono::seconds{0});
    Step();
    Engine::GameObject* banner = nullptr;
    // Only a banner that is active together with its parents is taken. A hidden one leaves the
    // pointer null, and the assertion below stops the test before it is used.
    Engine::World::Current().ForEachObject([&banner](Engine::GameObject& o) {
        if (o.Name() == "Reminder" && o.ActiveInHierarchy()) banner = &o;
    });
    ASSERT_NE(banner, nullptr);
    m_backend.Click(banner->GetComponent<Engine::RectTransform>()->ScreenRect().Center());
    Step();
    EXPECT_TRUE(Juggle().IsGameOver());  // beside every zone: a miss
}
