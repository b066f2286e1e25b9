// The SDL backend: the built game writing screenshots, and the window's drawing,
// input, text wrapping and sound output checked in process (dummy video and audio).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextWrap.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
    bool Near(Rgb o) const { return std::abs(r - o.r) < 8 && std::abs(g - o.g) < 8 && std::abs(b - o.b) < 8; }
};
constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

/// A PNG read back; pixels addressed like the file, y down from the top row.
class Picture {
public:
    explicit Picture(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        m_width = rgb->w;
        m_height = rgb->h;
        for (int y = 0; y < rgb->h; ++y) {
            const auto* row = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch;
            for (int x = 0; x < rgb->w; ++x) m_pixels.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
        }
        SDL_FreeSurface(rgb);
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rgb At(int x, int y) const { return m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)]; }
    /// A game-view point (origin bottom-left) of a window showing the view at `left`.
    Rgb AtView(float x, float y, int left = 0) const { return At(left + int(x), m_height - 1 - int(y)); }
    std::size_t DistinctColours() const {
        std::set<int> seen;
        for (Rgb p : m_pixels) seen.insert(p.r << 16 | p.g << 8 | p.b);
        return seen.size();
    }
    bool ColumnIs(int x, Rgb colour) const {
        for (int y = 0; y < m_height; ++y)
            if (!(At(x, y) == colour)) return false;
        return true;
    }

private:
    int m_width = 0, m_height = 0;
    std::vector<Rgb> m_pixels;
};

fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("pelotrix-sdl-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// ---------------------------------------------------------------------------------
// The built game.

class GameBinaryTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override { fs::remove_all(m_dir); }

    int RunGame(const std::string& arguments) const {
        const std::string binary = PELOTRIX_BINARY_DIR "/app/pelotrix";
        if (!fs::exists(binary)) ADD_FAILURE() << "not built: " << binary;
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + binary + "' --data-dir '" +
                                    m_dir.string() + "' " + arguments + " > '" + (m_dir / "out.txt").string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_dir;
};

TEST_F(GameBinaryTest, ScreenshotsShowTheScreenAtTheWindowSize) {
    struct Case {
        std::string options;
        int width, height;
        int barWidth;  // black columns left and right of the 9:16 view
    };
    for (const Case& c : {Case{"", 540, 960, 0}, Case{"--size 720x1000", 720, 1000, 79},
                          Case{"--scene Game", 540, 960, 0}}) {
        SCOPED_TRACE(c.options);
        const fs::path shot = m_dir / "shot.png";
        fs::remove(shot);
        ASSERT_EQ(RunGame("--screenshot '" + shot.string() + "' --frames 3 " + c.options), 0);
        const Picture picture(shot);
        ASSERT_EQ(picture.Width(), c.width);
        ASSERT_EQ(picture.Height(), c.height);
        EXPECT_GT(picture.DistinctColours(), 64u) << "a flat or nearly empty screen";
        if (c.barWidth > 0) {
            EXPECT_TRUE(picture.ColumnIs(c.barWidth / 2, kBlack));
            EXPECT_TRUE(picture.ColumnIs(c.width - 1 - c.barWidth / 2, kBlack));
        }
        EXPECT_FALSE(picture.ColumnIs(c.width / 2, kBlack));
    }
}

TEST_F(GameBinaryTest, ExitAfterTheFirstFrameQuitsCleanly) {
    EXPECT_EQ(RunGame("--exit-after-first-frame"), 0);
    std::ifstream log(m_dir / "pelotrix.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Renderer: "), std::string::npos) << "the window did not open";
}

TEST_F(GameBinaryTest, AnUnwritableScreenshotFailsTheRun) {
    EXPECT_NE(RunGame("--frames 1 --screenshot '" + (m_dir / "missing" / "shot.png").string() + "'"), 0);
}

// ---------------------------------------------------------------------------------
// Drawing in process.

class SdlRenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        m_dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        m_renderer.reset();
        m_window.reset();
        Screen::SetSize(540, 960);
        fs::remove_all(m_dir);
        EngineTest::TearDown();
    }

    void OpenWindow(int width, int height) {
        m_window = std::make_unique<SdlWindow>(width, height, "test");
        ASSERT_TRUE(m_window->Ok());
        SyncScreenSize(*m_window);
        m_renderer = std::make_unique<SdlRenderer>(*m_window);
    }

    Picture Shoot() {
        Step();
        const fs::path file = m_dir / "shot.png";
        EXPECT_TRUE(m_renderer->SaveScreenshot(file.string()));
        return Picture(file);
    }

    /// A square picture of one colour.
    Sprite SolidSprite(const std::string& name, const std::string& fill) {
        const fs::path file = m_dir / (name + ".svg");
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                               "<rect width=\"16\" height=\"16\" fill=\"" << fill << "\"/></svg>";
        return std::make_shared<SpriteAsset>(SpriteAsset{name, file.string()});
    }

    static void MakeCamera(Color background) {
        GameObject* object = GameObject::Create("Main Camera");
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(8);  // 60 px per unit on 960 px
        camera->SetBackground(background);
    }
    static SpriteRenderer* WorldSprite(Sprite sprite, Vec3 at, Vec2 size, int order) {
        GameObject* object = GameObject::Create(sprite->name);
        object->SetPosition(at);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        renderer->SetSize(size);
        renderer->SetSortingOrder(order);
        return renderer;
    }
    static GameObject* MakeCanvas(int order = 0) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>()->SetSortingOrder(order);
        canvas->AddComponent<RectTransform>()->SetStretch(true);
        return canvas;
    }
    /// A filled rectangle; position and size in canvas units from the bottom-left.
    static Image* Fill(GameObject* parent, Rect r, Color colour) {
        GameObject* object = GameObject::Create("Fill", parent);
        object->AddComponent<RectTransform>()->Place({0, 0}, {r.x, r.y}, {r.width, r.height}, {0, 0});
        auto* image = object->AddComponent<Image>();
        image->SetColor(colour);
        return image;
    }

    fs::path m_dir;
    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<SdlRenderer> m_renderer;
};

TEST_F(SdlRenderTest, WorldAndInterfaceLandWhereTheirCoordinatesSay) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000");
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        WorldSprite(red, {0, 4, 0}, {2, 2}, 0);                 // 120 px square centred at (270, 720)
        Fill(MakeCanvas(), {0, 0, 200, 200}, {0, 1, 0, 1});     // 100 px square at the bottom-left
    });
    const Picture picture = Shoot();
    EXPECT_EQ(picture.AtView(50, 50), kGreen);
    EXPECT_EQ(picture.AtView(270, 720), kRed);
    EXPECT_EQ(picture.AtView(270, 240), kBlue);  // the world point (0, -4)
    EXPECT_EQ(picture.AtView(150, 50), kBlue);
    EXPECT_EQ(picture.AtView(215, 720), kRed);
    EXPECT_EQ(picture.AtView(205, 720), kBlue);
}

TEST_F(SdlRenderTest, HigherSortingOrdersDrawOnTopWhateverTheCreationOrder) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000"), green = SolidSprite("green", "#00ff00");
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        WorldSprite(red, {-3, 0, 0}, {2, 2}, 2);
        WorldSprite(green, {-3, 0, 0}, {2, 2}, 1);
        WorldSprite(green, {3, 0, 0}, {2, 2}, 0);
        WorldSprite(red, {3, 0, 0}, {2, 2}, 0);  // same order: the later one on top
        Fill(MakeCanvas(1), {0, 1700, 1080, 220}, {1, 1, 0, 1});
        Fill(MakeCanvas(0), {0, 1700, 1080, 220}, {0, 1, 0, 1});
    });
    const Picture picture = Shoot();
    EXPECT_EQ(picture.AtView(90, 480), kRed);
    EXPECT_EQ(picture.AtView(450, 480), kRed);
    EXPECT_EQ(picture.AtView(270, 940), kYellow);
}

TEST_F(SdlRenderTest, SpritesTurnCounterClockwiseAndMirror) {
    OpenWindow(540, 960);
    // Left half red, right half green.
    const fs::path file = m_dir / "halves.svg";
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                           "<rect width=\"8\" height=\"16\" fill=\"#ff0000\"/>"
                           "<rect x=\"8\" width=\"8\" height=\"16\" fill=\"#00ff00\"/></svg>";
    const Sprite halves = std::make_shared<SpriteAsset>(SpriteAsset{"halves", file.string()});
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        WorldSprite(halves, {-2, 4, 0}, {2, 2}, 0);                            // as drawn
        WorldSprite(halves, {2, 4, 0}, {2, 2}, 0)->SetFlipX(true);             // red on the right
        WorldSprite(halves, {0, -4, 0}, {2, 2}, 0)->GetGameObject()->Rotate(90);  // red at the bottom
    });
    const Picture picture = Shoot();
    EXPECT_EQ(picture.AtView(150 - 30, 720), kRed);
    EXPECT_EQ(picture.AtView(150 + 30, 720), kGreen);
    EXPECT_EQ(picture.AtView(390 - 30, 720), kGreen);
    EXPECT_EQ(picture.AtView(390 + 30, 720), kRed);
    EXPECT_EQ(picture.AtView(270, 240 - 30), kRed);
    EXPECT_EQ(picture.AtView(270, 240 + 30), kGreen);
}

TEST_F(SdlRenderTest, TheViewIsLetterboxedWithBlackBars) {
    OpenWindow(800, 700);  // a 394 x 700 view, 203 px from the left
    EXPECT_EQ(Screen::Width(), 394);
    EXPECT_EQ(Screen::Height(), 700);
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        Fill(MakeCanvas(), {0, 0, 200, 200}, {0, 1, 0, 1});
    });
    const Picture picture = Shoot();
    EXPECT_EQ(picture.Width(), 800);
    EXPECT_TRUE(picture.ColumnIs(100, kBlack));
    EXPECT_TRUE(picture.ColumnIs(700, kBlack));
    EXPECT_EQ(picture.AtView(10, 10, 203), kGreen);
    EXPECT_EQ(picture.AtView(200, 350, 203), kBlue);
}

TEST_F(SdlRenderTest, ScrollListRowsAreClippedToTheViewport) {
    OpenWindow(540, 960);
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        GameObject* view = Fill(MakeCanvas(), {100, 400, 400, 400}, {0, 0, 0, 1})->GetGameObject();
        GameObject* content = GameObject::Create("Content", view);
        content->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, 0}, {400, 1200}, {0.5f, 1});
        view->AddComponent<ScrollList>()->SetContent(content);
        Fill(content, {0, 0, 400, 1200}, {1, 0, 0, 1});
    });
    const Picture picture = Shoot();  // the viewport spans 50..250 x 200..400 pixels
    EXPECT_EQ(picture.AtView(150, 300), kRed);
    EXPECT_EQ(picture.AtView(150, 150), kBlue);
    EXPECT_EQ(picture.AtView(150, 450), kBlue);
}

TEST_F(SdlRenderTest, HiddenThingsAreNotDrawn) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000");
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        WorldSprite(red, {-3, 0, 0}, {2, 2}, 0)->SetEnabled(false);
        WorldSprite(red, {3, 0, 0}, {2, 2}, 0)->GetGameObject()->SetActive(false);
        GameObject* hiddenCanvas = MakeCanvas();
        Fill(hiddenCanvas, {0, 0, 1080, 300}, {1, 0, 0, 1});
        hiddenCanvas->GetComponent<Canvas>()->SetEnabled(false);
        GameObject* canvas = MakeCanvas();
        GameObject* parent = Fill(canvas, {0, 1600, 1080, 300}, {1, 0, 0, 1})->GetGameObject();
        Fill(parent, {0, 0, 100, 100}, {1, 0, 0, 1});
        parent->SetActive(false);
    });
    const Picture picture = Shoot();
    for (Vec2 p : {Vec2{90, 480}, Vec2{450, 480}, Vec2{270, 50}, Vec2{270, 900}, Vec2{20, 820}})
        EXPECT_EQ(picture.AtView(p.x, p.y), kBlue) << p.x << "," << p.y;
}

TEST_F(SdlRenderTest, ADisabledButtonIsDrawnGrey) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000");
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        GameObject* canvas = MakeCanvas();
        for (float x : {100.0f, 600.0f}) {
            Image* image = Fill(canvas, {x, 800, 300, 200}, Color::White());
            image->SetSprite(red);
            image->GetGameObject()->AddComponent<Button>()->SetInteractable(x < 300);
        }
    });
    const Picture picture = Shoot();
    EXPECT_EQ(picture.AtView(120, 450), kRed);
    const Rgb grey = picture.AtView(370, 450);
    EXPECT_TRUE(grey.Near({grey.r, grey.r, grey.r}) && grey.r > 40) << grey.r << " " << grey.g << " " << grey.b;
}

TEST_F(SdlRenderTest, LabelsSitInTheirRectangleAsAligned) {
    OpenWindow(540, 960);
    LoadLayout([&] {
        MakeCamera({0, 0, 0, 1});
        GameObject* canvas = MakeCanvas();
        int row = 0;
        for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            GameObject* object = GameObject::Create("Label", canvas);
            object->AddComponent<RectTransform>()->Place({0, 0}, {100, 400.0f + 300 * row++}, {880, 200}, {0, 0});
            auto* text = object->AddComponent<Text>();
            text->SetText("Ab");
            text->SetFontSize(100);
            text->SetColor({1, 1, 1, 1});
            text->SetAlign(align);
        }
    });
    const Picture picture = Shoot();
    // Lit columns of each row's band (rows 200..300, 350..450, 500..600 view pixels).
    struct Span {
        int first = -1, last = -1;
    };
    auto litSpan = [&](int bandBottom) {
        Span span;
        int& first = span.first;
        int& last = span.last;
        for (int x = 0; x < 540; ++x)
            for (int y = bandBottom; y < bandBottom + 100; ++y)
                if (picture.AtView(float(x), float(y)).r > 128) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return span;
    };
    const auto left = litSpan(200), centre = litSpan(350), right = litSpan(500);
    ASSERT_GE(left.first, 0);
    EXPECT_NEAR(left.first, 50, 8);
    EXPECT_NEAR((centre.first + centre.last) / 2, 270, 8);
    EXPECT_NEAR(right.last, 490, 8);
    EXPECT_NEAR(left.last - left.first, right.last - right.first, 2);
}

// ---------------------------------------------------------------------------------
// Letterbox and input.

TEST(LetterboxTest, FitsTheLargestCentredPortraitView) {
    struct Case {
        int drawableW, drawableH, windowW, windowH;
        int x, y, width, height;
    };
    for (const Case& c : {Case{540, 960, 540, 960, 0, 0, 540, 960}, Case{800, 700, 800, 700, 203, 0, 394, 700},
                          Case{540, 1200, 540, 1200, 0, 120, 540, 960}, Case{1080, 1920, 540, 960, 0, 0, 1080, 1920}}) {
        const Letterbox box = Letterbox::Fit(c.drawableW, c.drawableH, c.windowW, c.windowH);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height);
    }
    // A high-density screen: window coordinates are half the pixels.
    const Vec2 p = Letterbox::Fit(1080, 1920, 540, 960).FromWindow(270, 240);
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 1440);
}

class SdlInputTest : public ::testing::Test {
protected:
    InputFrame Frame(const std::vector<SDL_Event>& events) {
        m_input.BeginFrame();
        m_signals = {};
        for (const SDL_Event& e : events) m_input.Handle(e, m_view, m_signals);
        return m_input.Frame();
    }
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    SdlInput m_input;
    Letterbox m_view = Letterbox::Fit(800, 700, 800, 700);  // view at x 203, 394 x 700
    WindowSignals m_signals;
};

TEST_F(SdlInputTest, MousePressesAreInViewPixelsFromTheBottomLeft) {
    InputFrame f = Frame({Button(SDL_MOUSEBUTTONDOWN, 213, 689)});
    EXPECT_TRUE(f.mouseDown);
    EXPECT_TRUE(f.mouseHeld);
    EXPECT_FLOAT_EQ(f.mousePosition.x, 10);
    EXPECT_FLOAT_EQ(f.mousePosition.y, 11);
    f = Frame({});
    EXPECT_FALSE(f.mouseDown);
    EXPECT_TRUE(f.mouseHeld);
    f = Frame({Button(SDL_MOUSEBUTTONUP, 403, 350)});
    EXPECT_TRUE(f.mouseUp);
    EXPECT_FALSE(f.mouseHeld);
    EXPECT_FLOAT_EQ(f.mousePosition.x, 200);
}

TEST_F(SdlInputTest, PressesOnTheLetterboxBarsAreNotTaps) {
    InputFrame f = Frame({Button(SDL_MOUSEBUTTONDOWN, 100, 300), Finger(SDL_FINGERDOWN, 3, 0.95f, 0.5f)});
    EXPECT_FALSE(f.mouseDown);
    EXPECT_FALSE(f.mouseHeld);
    EXPECT_TRUE(f.touches.empty());
    f = Frame({Button(SDL_MOUSEBUTTONUP, 300, 300), Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)});
    EXPECT_FALSE(f.mouseUp);
    EXPECT_TRUE(f.touches.empty());
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreDropped) {
    const InputFrame f = Frame({Button(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID),
                                Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    EXPECT_FALSE(f.mouseDown);
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_FLOAT_EQ(f.touches[0].position.x, 197);
    EXPECT_FLOAT_EQ(f.touches[0].position.y, 350);
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeIdAndGoThroughTheirPhases) {
    InputFrame f = Frame({Finger(SDL_FINGERDOWN, 100, 0.3f, 0.5f), Finger(SDL_FINGERDOWN, 200, 0.6f, 0.5f)});
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].fingerId, 0);
    EXPECT_EQ(f.touches[1].fingerId, 1);
    EXPECT_EQ(f.touches[1].phase, TouchPhase::Began);
    f = Frame({Finger(SDL_FINGERMOTION, 200, 0.62f, 0.5f)});
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(f.touches[1].phase, TouchPhase::Moved);
    f = Frame({Finger(SDL_FINGERUP, 100, 0.3f, 0.5f)});
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
    f = Frame({Finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f)});
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].fingerId, 1);
    EXPECT_EQ(f.touches[1].fingerId, 0);  // the id the first finger left
}

TEST_F(SdlInputTest, ATapWithinOneFrameBeginsThenEndsNextFrame) {
    InputFrame f = Frame({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
    f = Frame({});
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Frame({}).touches.empty());
}

TEST_F(SdlInputTest, KeysTheGameListensTo) {
    struct Case {
        SDL_Keycode sdl;
        bool repeat;
        std::vector<Engine::Key> expected;
    };
    for (const Case& c : {Case{SDLK_ESCAPE, false, {Engine::Key::Escape}}, Case{SDLK_AC_BACK, false, {Engine::Key::Escape}},
                          Case{SDLK_F11, false, {Engine::Key::F11}}, Case{SDLK_ESCAPE, true, {}},
                          Case{SDLK_a, false, {}}}) {
        const InputFrame f = Frame({Key(c.sdl, c.repeat)});
        EXPECT_EQ(f.keysDown, c.expected) << c.sdl;
        EXPECT_EQ(m_signals.toggleFullscreen, c.sdl == SDLK_F11);
    }
}

TEST_F(SdlInputTest, TheWheelCountsStepsUp) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    EXPECT_FLOAT_EQ(Frame({wheel}).wheel, 1.5f);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_FLOAT_EQ(Frame({wheel, wheel}).wheel, -3);
}

TEST_F(SdlInputTest, ClosingQuitsAndLeavingTheForegroundCancelsPresses) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(Frame({quit}).quitRequested);
    Frame({Button(SDL_MOUSEBUTTONDOWN, 300, 300), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    const InputFrame f = Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(m_input.InBackground());
    EXPECT_FALSE(f.mouseHeld);
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Canceled);
    Frame({Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(m_input.InBackground());
    Frame({Window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_FALSE(m_input.InBackground());
}

// ---------------------------------------------------------------------------------
// Text wrapping (10 pixels per character, bold or not).

std::vector<std::string> Flatten(const std::vector<std::vector<TextSpan>>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string text;
        for (const TextSpan& span : line) text += span.bold ? "[" + span.text + "]" : span.text;
        out.push_back(text);
    }
    return out;
}

TEST(TextWrapTest, BreaksAtSpacesWithinTheWidth) {
    const MeasureText measure = [](const std::string& text, bool) { return int(text.size()) * 10; };
    struct Case {
        std::string rich;
        int width;
        std::vector<std::string> expected;
    };
    for (const Case& c : {
             Case{"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
             Case{"aaa bbb ccc", -1, {"aaa bbb ccc"}},
             Case{"aaa <b>bbb ccc</b> d", 70, {"aaa [bbb]", "[ccc] d"}},
             Case{"a verylongword b", 50, {"a", "verylongword", "b"}},
             Case{"  indented text", 100, {"  indented", "text"}},
             Case{"one\n\ntwo", 100, {"one", "", "two"}},
         }) {
        EXPECT_EQ(Flatten(WrapLines(Text::ParseRich(c.rich, false), c.width, measure)), c.expected) << c.rich;
    }
}

// ---------------------------------------------------------------------------------
// Sound output (SDL's dummy audio driver).

class SdlAudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_device = SdlAudioDevice::Open();
        ASSERT_TRUE(m_device);
        m_clip = WriteWav("tone", 2.0f);
    }
    void TearDown() override {
        m_device.reset();
        fs::remove_all(m_dir);
        EngineTest::TearDown();
    }

    AudioClip WriteWav(const std::string& name, float seconds) {
        const std::uint32_t rate = 22050, samples = std::uint32_t(seconds * rate), bytes = samples * 2;
        const fs::path file = m_dir / (name + ".wav");
        std::ofstream out(file, std::ios::binary);
        auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out << "RIFF";
        u32(36 + bytes);
        out << "WAVEfmt ";
        u32(16);  // PCM, mono, 16 bits
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out << "data";
        u32(bytes);
        for (std::uint32_t i = 0; i < samples; ++i) u16(std::uint16_t(i % 64 < 32 ? 4000 : -4000));
        return std::make_shared<ClipAsset>(ClipAsset{name, file.string(), seconds});
    }

    fs::path m_dir;
    std::unique_ptr<SdlAudioDevice> m_device;
    AudioClip m_clip;
};

TEST_F(SdlAudioTest, AStoppedVoiceStaysStoppedWhenItsChannelIsReused) {
    const int first = m_device->Play(m_clip, false, 1);
    ASSERT_GT(first, 0);
    EXPECT_TRUE(m_device->IsPlaying(first));
    m_device->Stop(first);
    EXPECT_FALSE(m_device->IsPlaying(first));
    const int second = m_device->Play(m_clip, true, 0.5f);
    EXPECT_NE(second, first);
    EXPECT_TRUE(m_device->IsPlaying(second));
    EXPECT_FALSE(m_device->IsPlaying(first));
    m_device->Stop(first);  // a stale handle leaves the new voice alone
    EXPECT_TRUE(m_device->IsPlaying(second));
}

TEST_F(SdlAudioTest, MoreVoicesThanChannelsAllPlay) {
    std::vector<int> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(m_device->Play(m_clip, false, 1));
    for (int voice : voices) EXPECT_TRUE(m_device->IsPlaying(voice));
}

TEST_F(SdlAudioTest, ComingBackFromTheBackgroundKeepsTheGamesOwnPause) {
    const int held = m_device->Play(m_clip, true, 1);
    const int running = m_device->Play(m_clip, true, 1);
    m_device->Pause(held);
    m_device->PauseAll(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    const int startedAway = m_device->Play(m_clip, false, 1);
    EXPECT_EQ(Mix_Paused(-1), 3);
    m_device->Resume(held);  // the game unpauses while away: it waits for the app to come back
    EXPECT_EQ(Mix_Paused(-1), 3);
    m_device->Pause(held);
    m_device->PauseAll(false);
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(m_device->IsPlaying(running) && m_device->IsPlaying(startedAway) && m_device->IsPlaying(held));
}

TEST_F(SdlAudioTest, ThePackagedOggClipsPlay) {
    const AudioClip kick = Resources::LoadAudioClip("audio/sfx_kick");
    ASSERT_TRUE(kick);
    const int voice = m_device->Play(kick, false, 1);
    EXPECT_TRUE(m_device->IsPlaying(voice));
    EXPECT_EQ(Logged("Cannot decode sound"), 0);
}

TEST_F(SdlAudioTest, AnUndecodableClipDoesNotPlay) {
    const fs::path file = m_dir / "broken.ogg";
    std::ofstream(file) << "not a sound";
    const auto broken = std::make_shared<ClipAsset>(ClipAsset{"broken", file.string(), 1});
    EXPECT_EQ(m_device->Play(broken, false, 1), -1);
    EXPECT_EQ(m_device->Play(broken, false, 1), -1);
    EXPECT_EQ(Logged("Cannot decode sound"), 1);
}

}  // namespace
