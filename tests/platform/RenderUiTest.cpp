/*
 * Checks cameras, canvas layout, rich text, button clicks, animation, colliders and sprite loading
 * with numbers that can be worked out by hand. Most tests build their objects inside LoadLayout,
 * run frames with Step and then read the components through pointers captured in the layout. The
 * fixture sets one screen size that the pixel values rely on. The resource folders are shared
 * state, so the test that changes them puts them back at its end.
 */
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ButtonOnCanvas.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

class RenderTest : public EngineTest {
protected:
    // The base fixture is set up first and the size is set on top of it. 540 x 960 is half the
    // 1080 x 1920 canvas reference in each direction, which gives the canvas test its scale of
    // 0.5.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
    }
    // The orthographic size is half the visible height, so a size of 8 shows 16 world units from
    // bottom to top.
    Camera* MakeCamera(Vec3 at, float size) {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetPosition(at);
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(size);
        return camera;
    }
};

TEST_F(RenderTest, CameraMapsWorldToScreenWithTheOriginBottomLeft) {
    Camera* camera = nullptr;
    LoadLayout([&] { camera = MakeCamera({1, 2, -10}, 8); });
    ASSERT_EQ(Camera::Main(), camera);
    struct Case {
        Vec3 world;
        Vec2 screen;
    };
    // 16 world units over 960 px: 60 px per unit, centred on the camera.
    for (Case c : {Case{{1, 2, 0}, {270, 480}}, Case{{1, -6, 0}, {270, 0}}, Case{{-3.5f, 10, 0}, {0, 960}},
                   Case{{2, 3, 0}, {330, 540}}}) {
        // For the world point (-3.5, 10) and the camera at (1, 2): x = 270 + (-4.5 * 60) = 0 and y
        // = 480 + 8 * 60 = 960, the top left corner.
        const Vec3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        // The way back must give the same x and y. Depth is not compared, since it has no
        // influence on where a point lands with an orthographic camera.
        const Vec3 back = camera->ScreenToWorldPoint({s.x, s.y, 0});
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
    }
}

TEST_F(RenderTest, CanvasScalesTheReferenceLayoutToTheScreen) {
    RectTransform* rect = nullptr;
    LoadLayout([&] {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->SetStretch(true);
        GameObject* panel = GameObject::Create("Panel", canvas);
        panel->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -100}, {400, 200}, {0.5f, 1});
        rect = GameObject::Create("Row", panel)->AddComponent<RectTransform>();
        rect->Place({0, 0}, {10, 20}, {100, 50}, {0, 0});
    });
    // The panel hangs from the top centre of the canvas. Its left edge is 1080 / 2 - 400 / 2 = 340
    // and its bottom is 1920 - 100 - 200 = 1620. The row sits at (10, 20) from that corner, so at
    // (350, 1640) with y pointing up.
    const Rect canvasRect = rect->CanvasRect();
    EXPECT_FLOAT_EQ(canvasRect.x, 340 + 10);
    EXPECT_FLOAT_EQ(canvasRect.y, 1920 - 100 - 200 + 20);
    const Rect screen = rect->ScreenRect();  // half size on a 540 x 960 screen
    EXPECT_FLOAT_EQ(screen.x, 175);
    EXPECT_FLOAT_EQ(screen.width, 50);
    // The position is given in screen pixels, not canvas units. The row's pivot is its lower left
    // corner, so the rectangle reads back the same two numbers.
    rect->SetScreenPosition({100, 200});
    EXPECT_FLOAT_EQ(rect->ScreenRect().x, 100);
    EXPECT_FLOAT_EQ(rect->ScreenRect().y, 200);
}

TEST(RichTextTest, BoldSpansAndLineBreaks) {
    // The outer list holds lines and the inner one spans of equal weight. The second line splits
    // into "Score ", "8" and " points", of which only the middle one is bold; the tags themselves
    // leave no spans behind.
    const auto lines = Text::ParseRich("<b>Next challenge</b>\nScore <b>8</b> points", false);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 1u);
    EXPECT_EQ(lines[0][0].text, "Next challenge");
    EXPECT_TRUE(lines[0][0].bold);
    ASSERT_EQ(lines[1].size(), 3u);
    EXPECT_EQ(lines[1][1].text, "8");
    EXPECT_TRUE(lines[1][1].bold);
    EXPECT_FALSE(lines[1][2].bold);
    // Stray markup never crashes and unknown tags stay as text.
    EXPECT_EQ(Text::ParseRich("</b>a<i>", false)[0][0].text, "a<i>");
    EXPECT_EQ(Text::ParseRich("Tap\nx2", false).size(), 2u);
}

TEST_F(RenderTest, AClickOnAButtonReachesItAndNotTheWorld) {
    Button* button = nullptr;
    WorldPresses* spy = nullptr;
    int clicks = 0;
    LoadLayout([&] {
        button = MakeButtonOnCanvas();
        GameObject* label = GameObject::Create("Label", button->GetGameObject());  // a label on top does not block
        label->AddComponent<RectTransform>()->SetStretch(true);
        label->AddComponent<Image>()->SetRaycastTarget(false);
        spy = GameObject::Create("World")->AddComponent<WorldPresses>();
    });
    // As pairs of button clicks and world presses, the three clicks below give (1, 0) on the
    // button, (1, 1) on the empty screen and again (1, 1) on the disabled button, where neither
    // side gets the press.
    button->OnClick().Subscribe([&clicks] { ++clicks; });
    Step();
    m_backend.Click({270, 480});  // the centre, on the button
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(spy->count, 0);
    m_backend.Click({20, 20});  // empty screen
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(spy->count, 1);
    button->SetInteractable(false);
    m_backend.Click({270, 480});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(spy->count, 1);  // a disabled button still covers the world
}

// Counts how often the state it is attached to is entered. The test and the controller share
// ownership, so the count can be read from outside.
struct Counter : StateBehaviour {
    int entered = 0;
    void OnStateEnter(Animator&, const AnimationState&, int) override { ++entered; }
};

TEST_F(RenderTest, AnimatorFollowsTriggersStateEndsAndSpeed) {
    auto behaviour = std::make_shared<Counter>();
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{.name = "idle", .length = 1, .loop = true},
                          {.name = "kick", .length = 0.5f, .loop = false},
                          {.name = "kick_end", .length = 0.1f, .loop = true, .behaviours = {behaviour}}};
    // Each row is source state, trigger, target. Kick is taken from idle though its row leaves the
    // source empty; the middle row leaves the trigger empty and is taken when kick has run its
    // length.
    controller->transitions = {{"", "Kick", "kick"}, {"kick", "", "kick_end"}, {"", "Idle", "idle"}};
    controller->defaultState = "idle";
    Animator* animator = nullptr;
    LoadLayout([&] { animator = GameObject::Create("a")->AddComponent<Animator>(); });
    animator->SetController(controller);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    animator->SetTrigger("Kick");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "kick");
    // Taking the transition uses the trigger up. If it stayed set, it would start the kick again
    // later.
    EXPECT_FALSE(animator->IsTriggerSet("Kick"));
    animator->SetSpeed(0);
    // Two seconds are four times the length of kick, so only the speed of 0 can hold the state
    // here.
    StepSeconds(2);
    EXPECT_EQ(animator->CurrentStateName(), "kick");  // frozen
    animator->SetSpeed(1);
    // 0.6 s is past the 0.5 s of kick. The next state loops and has no end transition of its own,
    // so it is still current and was entered once.
    StepSeconds(0.6f);
    EXPECT_EQ(animator->CurrentStateName(), "kick_end");
    EXPECT_EQ(behaviour->entered, 1);
    // Play takes effect at once: the time is checked without a frame in between.
    animator->Play("kick");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0);
}

TEST_F(RenderTest, PointQueryFindsEveryOverlappingCollider) {
    LoadLayout([] {
        GameObject* a = GameObject::Create("a");
        Collider2D::Circle(a, 1.0f, true);
        GameObject* b = GameObject::Create("b");
        b->SetPosition({1.5f, 0, 0});
        Collider2D::Box(b, {2, 2}, true);
        GameObject* off = GameObject::Create("off");
        Collider2D::Circle(off, 1.0f, true);
        off->SetActive(false);
    });
    // The circle covers x from -1 to 1 and the box from 0.5 to 2.5, so 0.75 lies in both and -0.9
    // only in the circle. The switched-off circle also covers these two points and would add one
    // to each count if it were still found.
    EXPECT_EQ(Physics2D::RaycastAll({0.75f, 0}).size(), 2u);
    EXPECT_EQ(Physics2D::RaycastAll({-0.9f, 0}).size(), 1u);
    EXPECT_TRUE(Physics2D::RaycastAll({0, 5}).empty());
}

class TriggerSpy : public Component {
public:
    int entries = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++entries; }
};

TEST_F(RenderTest, AMovingBodyEnteringATriggerIsReportedOnce) {
    GameObject* ball = nullptr;
    TriggerSpy* spy = nullptr;
    LoadLayout([&] {
        GameObject* sensor = GameObject::Create("sensor");
        Collider2D::Circle(sensor, 0.6f, true);
        spy = sensor->AddComponent<TriggerSpy>();
        ball = GameObject::Create("ball");
        ball->SetPosition({0, 5, 0});
        Collider2D::Circle(ball, 0.5f)->SetDynamic(true);
    });
    ball->GetComponent<Collider2D>()->OnEnable();  // re-register as dynamic
    // The ball sinks by 0.1 a frame from y = 5 to -0.9. The circles touch at a distance of 0.6 +
    // 0.5 = 1.1, reached around i = 39, and overlap from then until the loop ends. So about twenty
    // frames of contact must still give one report.
    for (int i = 0; i < 60; ++i) {
        ball->SetPosition({0, 5.0f - i * 0.1f, 0});
        Step(1, 0.02f);
    }
    EXPECT_EQ(spy->entries, 1);
}

TEST_F(RenderTest, SpriteSetsAndMissingResources) {
    const std::string root = m_dataDir + "/res";
    std::filesystem::create_directories(root + "/images/set");
    // The names are written out of order and with a text file among them, so the checks show that
    // the set is sorted and holds images only. The content is no real picture, so listing a set
    // must not depend on decoding it.
    for (const char* name : {"b.svg", "a.png", "notes.txt"}) std::ofstream(root + "/images/set/" + name) << "x";
    const std::vector<std::string> saved = Resources::Roots();
    Resources::SetRoot(root);
    const auto& set = Resources::LoadAllSprites("images/set");
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0]->name, "a");
    EXPECT_EQ(set[1]->name, "b");
    // Compares addresses, not contents: a second call must hand out the very same list, so
    // references held by callers stay usable.
    EXPECT_EQ(&Resources::LoadAllSprites("images/set"), &set);  // cached
    EXPECT_TRUE(Resources::LoadAllSprites("images/none").empty());
    EXPECT_EQ(Resources::LoadSprite("images/set/missing"), nullptr);
    EXPECT_FALSE(Resources::LoadText("Localization/xx"));
    Resources::SetRoots(saved);
}

}  // namespace
