// Every screen and state as the player sees it, drawn through SDL at a 9:16 and a tall
// phone size in both languages. The pictures stay in the build folder ("screens/") to be
// looked at; the checks: nothing announced covers what the player reads, and a tall
// window has no black bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/SdlPictures.h"
#include "countries/CountryLeaderboard.h"
#include "countries/LeaderboardWidgetView.h"
#include "countries/Ranking.h"
#include "framework/LocalizationManager.h"
#include "gameplay/ControlMultiTap.h"
#include "gameplay/GameTest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SafeArea.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Notifications.h"
#include "platform/services/Preferences.h"
#include "platform/services/RewardedAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "progression/NextMedalDetails.h"
#include "progression/ProgressionSystem.h"
#include "progression/ToastNotificationController.h"
#include "progression/ToastNotificationManager.h"
#include "scenes/Scenes.h"
#include "shell/NoLifeScreenManager.h"
#include "shell/SettingsController.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

namespace fs = std::filesystem;

// A window size in pixels. Name() gives "540x960", which serves both in the picture folder and in
// the generated test names, so it must keep to letters and digits.
struct Size {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// One case of the suites below: the language to load the texts in and the window to draw them in.
struct Params {
    std::string language;
    Size size;
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: x 0 with
// width 10 and x 10 with width 5 give 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Fractions are cut off, so 10.2 and 10.9 both print as 10. RoundScreens compares two of these
// strings to ask whether two elements share a place to the whole pixel.
std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.width)) +
           " x " + std::to_string(int(r.height)) + ")";
}

class ScreensTest : public GameTest, public ::testing::WithParamInterface<Params> {
protected:
    // The locale is set before the base fixture and the device come up, so whichever of them reads
    // it finds this case's language. The window has to exist before the renderer, which is built
    // on it. If the window fails, the ASSERT leaves SetUp and the test body is skipped, but gtest
    // still runs TearDown.
    void SetUp() override {
        setenv("SDL_PREFERRED_LOCALES", GetParam().language.c_str(), 1);
        GameTest::SetUp();
        Device::Install(std::make_unique<SdlDevice>());
        // The text table is the process's: CTest runs each case alone, but a whole run of
        // this program needs the table swapped (numbers keep the first case's grouping).
        Zarvo::LocalizationManager::Init();
        Zarvo::LocalizationManager::LoadLocalizedText(GetParam().language);
        m_window = std::make_unique<SdlWindow>(GetParam().size.width, GetParam().size.height, "screens");
        ASSERT_TRUE(m_window->Ok());
        SyncScreenSize(*m_window);
        m_renderer = std::make_unique<SdlRenderer>(*m_window);
        // A folder for each language and size, such as "en-540x960", keeps the cases from
        // overwriting each other's pictures.
        m_dir = fs::path(PELOTRIX_BINARY_DIR) / "screens" / (GetParam().language + "-" + GetParam().size.Name());
        fs::create_directories(m_dir);
        RegisterScenes();
        Ranking::SetServerUrl("https://127.0.0.1:9");  // refused at once: the game is offline
    }
    // Puts back what outlives the fixture: the ranking's static flags and address, the screen size
    // and the environment variable. Without this a later case in the same process would start with
    // them. The renderer goes before the window it draws to.
    void TearDown() override {
        Ranking::CountryScoreAvailable = false;
        Ranking::CountryScoreFailed = false;
        Ranking::SetServerUrl(PELOTRIX_RANKING_URL);
        m_renderer.reset();
        m_window.reset();
        Screen::SetSize(540, 960);
        unsetenv("SDL_PREFERRED_LOCALES");
        GameTest::TearDown();
    }

    // The frame after loading gives the new scene one update before a test looks anything up in
    // it.
    void Load(const std::string& scene) {
        World::Current().LoadSceneNow(scene);
        Step();
    }

    // The picture is read back from the saved file, so the bar checks judge the same image a
    // person will look at. They are EXPECTs: a bad edge is reported and the test goes on to its
    // later screens.
    SdlTest::Picture Shoot(const std::string& name) {
        const fs::path file = m_dir / (name + ".png");
        EXPECT_TRUE(m_renderer->SaveScreenshot(file.string()));
        SdlTest::Picture picture(file);
        ExpectNoBlackBars(picture, name);
        ExpectNoFlatSides(picture, name);
        return picture;
    }

    /// Beside the scenery the camera shows its flat background colour: the window's
    /// side columns must show scenery instead.
    static void ExpectNoFlatSides(const SdlTest::Picture& picture, const std::string& name) {
        // A scene without a camera has no background colour to compare with, so the check passes.
        const Camera* camera = Camera::Main();
        if (!camera) return;
        const Color c = camera->Background();
        // Colour channels run from 0 to 1 and are rounded to bytes, so 0.5 becomes 128.
        const SdlTest::Rgb flat{int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
        for (int x : {0, picture.Width() - 1}) {
            int plain = 0;
            // Each match adds 1. In a 960 pixel high picture the outermost column may hold at most
            // 95 pixels near the background colour; 96 fails.
            for (int y = 0; y < picture.Height(); ++y) plain += picture.At(x, y).Near(flat);
            EXPECT_LT(plain, picture.Height() / 10) << name << ": column " << x << " is a flat bar";
        }
    }

    // Looks at the top and bottom rows alone and counts exact black, so a few dark pixels of
    // scenery are allowed: at 540 wide, up to 53 in a row.
    static void ExpectNoBlackBars(const SdlTest::Picture& picture, const std::string& name) {
        for (int y : {0, picture.Height() - 1}) {
            int black = 0;
            for (int x = 0; x < picture.Width(); ++x) black += picture.At(x, y) == SdlTest::kBlack;
            EXPECT_LT(black, picture.Width() / 10) << name << ": row " << y << " is a black bar";
        }
    }

    // Returns the first object of that name in the world's order, or null. With activeOnly an
    // object that is hidden is passed over, so a null result also serves the tests as "not
    // showing". Pass false to reach objects whatever their state.
    static GameObject* Find(const std::string& name, bool activeOnly = true) {
        GameObject* found = nullptr;
        World::Current().ForEachObject([&](GameObject& o) {
            if (!found && o.Name() == name && (!activeOnly || OnScreen(o))) found = &o;
        });
        return found;
    }
    // An object can be active and still not be drawn, because the canvas at the root of its tree
    // is switched off; both are checked. A root without a canvas, as for objects of the game
    // world, leaves the active flag to decide. Whether the position lies inside the window is not
    // considered.
    static bool OnScreen(const GameObject& o) {
        if (!o.ActiveInHierarchy()) return false;
        const GameObject* root = &o;
        while (root->Parent()) root = root->Parent();
        const auto* canvas = root->GetComponent<Canvas>();
        return !canvas || canvas->IsActiveAndEnabled();
    }
    /// Where the element shows: its rectangle within every scrolling view around it.
    static Rect ScreenRectOf(const GameObject& object) {
        // The object must have a RectTransform; Readables checks that first for the buttons it
        // collects.
        Rect r = object.GetComponent<RectTransform>()->ScreenRect();
        // Starts at the parent, so a scrolling view is not clipped by itself. With nested views
        // the rectangle is cut by each in turn, from the inside out.
        for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
            if (!o->GetComponent<ScrollList>()) continue;
            const Rect view = o->GetComponent<RectTransform>()->ScreenRect();
            const float left = std::max(r.x, view.x), bottom = std::max(r.y, view.y);
            const float right = std::min(r.x + r.width, view.x + view.width);
            const float top = std::min(r.y + r.height, view.y + view.height);
            // A row from y 50 to 150 in a view from 100 to 500 becomes y 100 with height 50. For a
            // row scrolled right out the difference is negative, and the max turns it into a size
            // of zero.
            r = {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
        }
        return r;
    }

    // An object counts as under itself. A null root matches nothing, which is why Readables tests
    // `top` for null before calling this.
    static bool Under(const GameObject& o, const GameObject* root) {
        for (const GameObject* p = &o; p; p = p->Parent())
            if (p == root) return true;
        return false;
    }

    /// The rectangles the player reads or presses in this state; only those on `top` when a
    /// screen is laid over the rest.
    static std::vector<std::pair<std::string, Rect>> Readables(const GameObject* top) {
        std::vector<std::pair<std::string, Rect>> out;
        // Names that a screen does not have are skipped, so one list serves the menu, the round
        // and the game-over screen.
        for (const char* name : {"Score", "Current Medal", "NextMedal", "Title Logo", "LevelBar"})
            if (GameObject* o = Find(name); o && (!top || Under(*o, top))) out.push_back({name, ScreenRectOf(*o)});
        // Buttons are found by their component and not by name, so a button added to a screen is
        // checked without a change here.
        World::Current().ForEachObject([&](GameObject& o) {
            if (o.GetComponent<Button>() && OnScreen(o) && o.GetComponent<RectTransform>() && (!top || Under(o, top)))
                out.push_back({"button " + o.Name(), ScreenRectOf(o)});
        });
        return out;
    }

    /// The toast (at its resting place) and the reminder banner cover nothing readable.
    void ExpectNothingCovered(const std::string& state, const std::vector<std::pair<std::string, Rect>>& extra = {},
                              const GameObject* top = nullptr) {
        std::vector<std::pair<std::string, Rect>> readables = Readables(top);
        // The extra rectangles are taken as given: `top` filters what Readables collects, not
        // these.
        readables.insert(readables.end(), extra.begin(), extra.end());
        for (const char* cover : {"ToastContainer", "Reminder"}) {
            GameObject* object = Find(cover);
            // With neither a toast nor a banner showing there is nothing to compare and the check
            // passes. Callers therefore bring the toast to rest, or deliver the reminder, before
            // they call.
            if (!object) continue;
            const Rect rect = ScreenRectOf(*object);
            for (const auto& [name, readable] : readables)
                EXPECT_FALSE(Overlap(rect, readable)) << state << ": " << cover << " " << Describe(rect) << " covers "
                                                      << name << " " << Describe(readable);
        }
    }

    /// Steps until the toast on screen has come to rest.
    void StepToToastRest() {
        // rfind at position 0 tests for a prefix, so each state whose name begins with
        // "Toast_hold" counts as rest. A toast that is already holding satisfies this too, so to
        // see the next one a test must first let the present one go.
        StepUntil([] {
            auto* toast = World::Current().FindFirstObjectOfType<Zarvo::ToastNotificationController>();
            return toast && toast->m_animator->CurrentStateName().rfind("Toast_hold", 0) == 0;
        });
        Step();
    }

    // Raises the delivery event directly, with no scheduling or waiting, and runs a frame so that
    // the banner can appear.
    void DeliverReminder() {
        LocalNotifications::Service().OnDelivered().Raise(
            NotificationRequest{"1", {"Pelotrix", "Come back and juggle!", "games.zarvo.pelotrix.callback"}, {}});
        Step();
    }

    // As the ranking client leaves them after a good exchange with the server.
    static void GiveTheRankingFigures() {
        // The player's country stands alone and again as second of the five in the list, so the
        // standings have an own row to mark. A scene with a Ranking must be loaded: the list
        // belongs to the instance, while the single score is static.
        Ranking::CountryScore = {"KE", "Kenya", 12500, 50000000, 10000, 25000, 60000};
        Ranking::CountryScoreAvailable = true;
        Ranking* ranking = Ranking::Instance();
        ASSERT_NE(ranking, nullptr);
        ranking->CountryScores = {{"NG", "Nigeria", 40000, 0, 10000, 25000, 60000},
                                  Ranking::CountryScore,
                                  {"GH", "Ghana", 9000, 0, 10000, 25000, 60000},
                                  {"SN", "Senegal", 7000, 0, 10000, 25000, 60000},
                                  {"EG", "Egypt", 3000, 0, 10000, 25000, 60000}};
        ranking->CountryScoresAvailable = true;
    }

    /// Where the ball can be during a round: over the sensors' columns, from the lowest
    /// sensor's foot to the top of the screen (the first flight comes from above it).
    std::pair<std::string, Rect> BallReach() const {
        const Camera* camera = Camera::Main();
        // Half the sprite's width, in world units; it is turned into pixels below.
        const float radius = Juggle().m_ball->GetComponent<SpriteRenderer>()->Size().x / 2;
        // Start values far outside any screen, so the first sensor replaces all three.
        float left = 1e9f, right = -1e9f, bottom = 1e9f;
        for (SensorController* sensor : Juggle().m_sensors) {
            const Vec3 at = camera->WorldToScreenPoint(sensor->GetGameObject()->Position());
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            bottom = std::min(bottom, at.y);
        }
        const float r = radius / camera->UnitsPerPixel();
        const float top = float(Screen::Height());
        // The sensors' span widened by the ball's radius on both sides and below. With left 100,
        // right 400, bottom 200, r 30 and a top of 960 this gives x 70, y 170, width 360 and
        // height 790, which ends exactly at 960.
        return {"the ball's reach", Rect{left - r, bottom - r, right - left + 2 * r, top - bottom + r}};
    }

    /// The rows of the list under `panel`, and the view they scroll in.
    static std::pair<std::vector<GameObject*>, Rect> ListRows(GameObject& panel) {
        // The panel must hold List, Viewport and Rows in that nesting; the pointers are used
        // unchecked. The rows come in child order, so back() is the last child.
        GameObject* viewport = panel.FindChild("List")->FindChild("Viewport");
        GameObject* rows = viewport->FindChild("Rows");
        std::vector<GameObject*> out;
        // A row marked for destruction can still be among the children after the list is rebuilt.
        // Counting it would spoil the row totals and the choice of the last row.
        for (std::size_t i = 0; i < rows->ChildCount(); ++i)
            if (!rows->Child(i)->DestroyRequested()) out.push_back(rows->Child(i));
        return {out, viewport->GetComponent<RectTransform>()->ScreenRect()};
    }

    /// At least three and a half rows, and every row a taller window makes room for.
    static void ExpectRoomForRows(GameObject& panel, const std::string& list) {
        const auto [rows, view] = ListRows(panel);
        const float pitch = float(CountryLeaderboard::m_widgetHeight) * Canvas::ScaleFactor();
        // The height outside the safe area, counted in rows. With a pitch of 100 pixels, a screen
        // of 2400 and a safe area of 1920 this is 4.8, so the view must show at least 8.3 rows.
        const float extra = (float(Screen::Height()) - SafeArea::Current().height) / pitch;
        EXPECT_GE(view.height / pitch, 3.5f + extra) << list;
    }

    /// WCAG's contrast ratio of two colours.
    static double Contrast(SdlTest::Rgb a, SdlTest::Rgb b) {
        // Undoes the sRGB curve of each channel before weighting them. The weights add up to 1, so
        // white has luminance 1 and black 0, and their contrast is 1.05 / 0.05 = 21. Equal colours
        // give 1, and the order of the arguments does not matter.
        const auto luminance = [](SdlTest::Rgb c) {
            const auto linear = [](int v) {
                const double s = v / 255.0;
                return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
        };
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    /// The level bar's figures read on its fill and on its empty track alike, at the
    /// heights their letters take.
    static void ExpectReadableLevelBar(const SdlTest::Picture& picture) {
        GameObject* track = Find("LevelBar")->FindChild("Slider");
        const Color ink = track->FindChild("Experience")->GetComponent<Text>()->GetColor();
        const SdlTest::Rgb text{int(ink.r * 255), int(ink.g * 255), int(ink.b * 255)};
        const Rect pill = ScreenRectOf(*Find("Pill")), bar = ScreenRectOf(*track);
        // The empty track is sampled one pill height in from its right end, so the fill has to
        // stop before that point. With a bar ending at 500 and a pill 30 high the sample is at
        // 470, and a fill reaching 470 stops the check here.
        ASSERT_LT(pill.x + pill.width, bar.x + bar.width - pill.height) << "no empty track to look at";
        for (float share : {0.3f, 0.5f, 0.7f}) {
            const float y = pill.y + pill.height * share;
            const SdlTest::Rgb fill = picture.AtView(pill.x + pill.height, y);
            const SdlTest::Rgb empty = picture.AtView(bar.x + bar.width - pill.height, y);
            // 4.5 is the least contrast WCAG asks for text of normal size at level AA.
            EXPECT_GE(Contrast(text, fill), 4.5) << "on the fill at " << share;
            EXPECT_GE(Contrast(text, empty), 4.5) << "on the track at " << share;
        }
    }

    // Squares around the feet and knees, 1.2 world units wide, converted to pixels through the
    // camera. The sensors are looked up whatever their state, so the zones can be taken before
    // play begins.
    static std::vector<std::pair<std::string, Rect>> FootZones() {
        std::vector<std::pair<std::string, Rect>> out;
        const Camera* camera = Camera::Main();
        for (const char* name : {"Sensor RightFoot", "Sensor LeftFoot", "Sensor RightKnee", "Sensor LeftKnee"}) {
            const Vec3 c = camera->WorldToScreenPoint(Find(name, false)->Position());
            const float r = 0.6f / camera->UnitsPerPixel();
            out.push_back({name, Rect{c.x - r, c.y - r, 2 * r, 2 * r}});
        }
        return out;
    }

    fs::path m_dir;
    std::unique_ptr<SdlWindow> m_window;
    // Built on m_window and declared after it, so that by default too it would be destroyed first.
    std::unique_ptr<SdlRenderer> m_renderer;
};

// No country is stored here, in contrast to SelectedCountryScreen, so the menu shows its list.
TEST_P(ScreensTest, MenuScreens) {
    Load("MainMenu");
    StepSeconds(0.5f);
    Shoot("menu_list");
    ExpectNothingCovered("menu list");

    DeliverReminder();
    Shoot("menu_reminder_banner");
    ExpectNothingCovered("reminder banner");
}

TEST_P(ScreensTest, SelectedCountryScreen) {
    // Stored before the scene loads, so that the menu finds the country and the experience when it
    // starts.
    Preferences::Store().SetString("selectedCountry", "kenya");
    Preferences::Store().SetInt("xp", 350);
    Load("MainMenu");
    StepSeconds(0.5f);
    Shoot("menu_selected_country");
    ExpectNothingCovered("selected country");
}

// One run from the countdown to the settings panel. The steps depend on their order, since each
// screen is reached from the one before, and a failed ASSERT gives up the pictures that follow it.
TEST_P(ScreensTest, RoundScreens) {
    Preferences::Store().SetString("selectedCountry", "kenya");
    LoadGame();
    StepSeconds(1.2f);
    Shoot("round_countdown");
    StepToToastRest();
    // Measured once in screen pixels and used again for the level-up toast, which relies on the
    // camera and the sensors staying where they are during the round.
    std::vector<std::pair<std::string, Rect>> play = FootZones();
    play.push_back(BallReach());
    ExpectNothingCovered("round start", play);

    SkipCountdown();
    StepUntilLanding();
    ASSERT_TRUE(Juggle().ShowingTutorial());
    Step();  // the panel's caption is translated as it starts, a frame after it is shown
    Shoot("round_tutorial");

    ClickSensor(0);
    Step();
    for (int i = 0; i < 6; ++i) PlayMove(0.2f);
    Step(3);
    Shoot("round_perfect");
    // Experience is added by hand so that a level-up toast appears in mid-round, while the ball's
    // reach and the foot zones must stay visible.
    Zarvo::ProgressionSystem::Instance()->AddXP(60, true);
    StepToToastRest();
    Shoot("round_level_up_toast");
    ExpectNothingCovered("level-up in round", play);

    // A tap away from the sensors ends the round; the pictures after it follow the game-over
    // screen as it arrives.
    ClickWorld({3.5f, -6.5f});
    Step(4);
    Shoot("round_miss");
    StepSeconds(1.2f);
    Shoot("game_over_arriving");
    StepToToastRest();
    Shoot("game_over_toast");
    ExpectNothingCovered("game over toasts");
    // Gives the first toast time to leave, since a toast still at rest would be taken for the
    // second one.
    StepSeconds(4);
    StepToToastRest();
    Shoot("game_over_second_toast");
    ExpectNothingCovered("game over second toast");

    // Without the ranking server the country panel says so where its points would be.
    ASSERT_TRUE(StepUntilReal([] { return Ranking::CountryScoreFailed; }));
    Step();
    GameObject* offline = Find("No Connection");
    ASSERT_NE(offline, nullptr);
    const Rect points = ScreenRectOf(*Find("Points"));
    // The message has to take exactly the place of the points, to the whole pixel.
    EXPECT_EQ(Describe(ScreenRectOf(*offline)), Describe(points));
    Shoot("game_over_offline");

    GiveTheRankingFigures();
    StepSeconds(6);
    EXPECT_EQ(Find("No Connection"), nullptr);
    // Needs the bar to be partly filled, which the experience gained in this round provides.
    ExpectReadableLevelBar(Shoot("game_over_league"));
    GameObject& league = *Find("Country Leaderboard");
    ExpectRoomForRows(league, "league");
    // Scrolled to its end, the list ends with its last row.
    league.FindChild("List")->FindChild("Viewport")->GetComponent<ScrollList>()->SetPosition(1);
    const auto [rows, view] = ListRows(league);
    ASSERT_FALSE(rows.empty());
    // ScreenRectOf clips the row to the view, so its foot cannot come out below view.y. What this
    // catches is empty space left under the last row, beyond 4 canvas units.
    EXPECT_NEAR(ScreenRectOf(*rows.back()).y, view.y, 4 * Canvas::ScaleFactor());

    // The trophy opens the nations' standings at the player's country; the back key closes them.
    Find("Leaderboard")->GetComponent<Button>()->OnPointerClick();
    Step(2);
    GameObject* standings = Find("Standings");
    ASSERT_NE(standings, nullptr);
    ExpectRoomForRows(*standings, "standings");
    const auto [nations, nationsView] = ListRows(*standings);
    ASSERT_EQ(nations.size(), Ranking::Instance()->CountryScores.size());
    // The player's own country is the row set in bold.
    const auto own = std::find_if(nations.begin(), nations.end(), [](GameObject* row) {
        return row->GetComponent<LeaderboardWidgetView>()->m_countryText->Bold();
    });
    ASSERT_NE(own, nations.end());
    // The list must open already scrolled to the own row. A row below a view that starts at 100 is
    // clipped to y 100 with height 0, and 100 < 100 + 0 is false, so it would not overlap.
    EXPECT_TRUE(Overlap(ScreenRectOf(**own), nationsView));
    Zarvo::ToastNotificationManager::Instance()->AddNotification(
        Zarvo::ToastNotification(Zarvo::ToastNotificationType::LevelUp, "<b>Level up!</b>\nLevel 3"));
    StepToToastRest();
    Shoot("game_over_nations");
    // The standings lie over the game-over screen, so that screen's buttons are left out by
    // passing the upper panel as `top`.
    ExpectNothingCovered("nations standings",
                         {{"the player's country", ScreenRectOf(**own)}, {"the rows", nationsView}},
                         Find("Nations Standings"));
    m_backend.PressKey(Key::Escape);
    Step(2);
    // The key must close the standings and nothing else: the game scene stays and its Restart
    // button shows again.
    EXPECT_EQ(Find("Standings"), nullptr);
    EXPECT_EQ(World::Current().ActiveSceneName(), "Game");
    ASSERT_NE(Find("Restart"), nullptr);
    DeliverReminder();
    ExpectNothingCovered("game over reminder");
    StepSeconds(5);

    Find("Switch")->GetComponent<Button>()->OnPointerClick();
    StepSeconds(0.5f);
    Shoot("game_over_standings");

    Find("NextMedal")->GetComponent<NextMedalDetails>()->OnPointerClick();
    Step();
    Shoot("game_over_next_medal");
    // Closed directly, so that it does not stand in the picture of the settings panel.
    Find("NextMedalPanel")->SetActive(false);

    SettingsController::Instance()->Show();
    Step();
    Shoot("game_over_settings_panel");
}

// A round without the tutorial: the game-over screen shows the timing coach, which
// covers nothing of the screen and nothing announced covers it.
TEST_P(ScreensTest, TimingCoachScreen) {
    Preferences::Store().SetString("selectedCountry", "kenya");
    LoadGame();
    SkipCountdown();
    for (float distance : {0.2f, 2.0f, 0.3f, 4.0f}) PlayMove(distance);
    // Nothing is tapped after this landing, so the ball drops and the round ends.
    StepUntilLanding();
    StepSeconds(1.2f);
    GameObject* coach = Find("Timing Coach");
    ASSERT_NE(coach, nullptr);
    StepToToastRest();
    Shoot("game_over_coach");
    const Rect strip = ScreenRectOf(*coach);
    std::vector<std::pair<std::string, Rect>> others = Readables(nullptr);
    // Further texts the coach must leave free, beyond those Readables knows. Those that are not
    // showing are skipped.
    for (const char* name : {"Best Score", "New Best", "Country Progression", "Title"})
        if (GameObject* o = Find(name)) others.push_back({name, ScreenRectOf(*o)});
    for (const auto& [name, rect] : others)
        EXPECT_FALSE(Overlap(strip, rect))
            << "the coach " << Describe(strip) << " covers " << name << " " << Describe(rect);
    ExpectNothingCovered("game over coach", {{"the timing coach", strip}});
}

TEST_P(ScreensTest, ShellScreens) {
    Load("Settings");
    StepSeconds(0.3f);
    Shoot("settings");
    DeliverReminder();
    ExpectNothingCovered("settings reminder");

    // The screen hands over to a round at its first check; held here to be seen.
    World::Current().LoadSceneNow("NoLives");
    // LoadSceneNow is called without the frame that Load would add, so the manager is switched off
    // before its first check can leave the scene.
    World::Current().FindFirstObjectOfType<NoLifeScreenManager>()->SetEnabled(false);
    StepSeconds(0.3f);
    ASSERT_NE(Find("Watch Ad"), nullptr);
    Shoot("no_lives");

    // Waits out the advert's loading time with a small margin, so that there is one ready to show.
    StepSeconds(float(RewardedAds::LoadSeconds()) + 0.1f);
    RewardedAds::Service().Show();
    StepSeconds(1.2f);
    Shoot("advert_card");
}

// The other window shapes, tall phones and a landscape desktop window: every screen
// reaches the window's edges.
class TallWindowTest : public ScreensTest {};

// The checks are the ones inside Shoot. ScreensTest's own tests do not run at these sizes, since
// gtest instantiates the two suites separately.
TEST_P(TallWindowTest, EveryScreenFillsTheWindow) {
    for (const char* scene : {"MainMenu", "Settings"}) {
        Load(scene);
        Shoot(std::string("fill_") + scene);
    }
    LoadGame();
    StepSeconds(0.5f);
    Shoot("fill_Game");
}

INSTANTIATE_TEST_SUITE_P(Desktop, TallWindowTest, ::testing::Values(Params{"en", {1600, 900}}),
                         [](const auto& test) { return test.param.size.Name(); });

INSTANTIATE_TEST_SUITE_P(Phones, TallWindowTest,
                         ::testing::Values(Params{"en", {1080, 1920}}, Params{"en", {720, 1600}},
                                           Params{"en", {1440, 3200}}),
                         [](const auto& test) { return test.param.size.Name(); });

// Each size occurs in two languages, so the name needs both to be unique. It joins them with an
// underscore because gtest allows no dash in test names, unlike the folder name in SetUp.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreensTest,
                         ::testing::Values(Params{"en", {540, 960}}, Params{"fr", {540, 960}},
                                           Params{"en", {1080, 2400}}, Params{"fr", {1080, 2400}}),
                         [](const auto& test) { return test.param.language + "_" + test.param.size.Name(); });

}  // namespace
