// The window's drawing checked in process: positions, order, rotation, letterbox, clipping.
#include <SDL.h>
#include <SDL_image.h>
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
#include <tuple>
#include <vector>

#include "SdlPictures.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/NineSlice.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextWrap.h"
#include "platform/sdl/Trim.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

using namespace Engine;
using namespace SdlTest;

namespace {

// Drawing in process.

class SdlRenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        m_dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_savedRoots = SearchResourcesFirstIn(m_dir);
    }
    void TearDown() override {
        // The renderer is built on the window, so it has to go first.
        m_renderer.reset();
        m_window.reset();
        Screen::SetSize(540, 960);
        Resources::SetRoots(m_savedRoots);
        fs::remove_all(m_dir);
        EngineTest::TearDown();
    }

    // The screen size is synced before any layout is loaded, so that cameras and canvases work
    // with this window's size. A failing ASSERT leaves only this helper, not the test that called
    // it.
    void OpenWindow(int width, int height) {
        m_window = std::make_unique<SdlWindow>(width, height, "test");
        ASSERT_TRUE(m_window->Ok());
        SyncScreenSize(*m_window);
        m_renderer = std::make_unique<SdlRenderer>(*m_window);
    }

    // Steps the engine once, so that a layout just loaded or a change just made has taken effect.
    // OnRender is not called here: the screenshot itself must show the current state.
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
                               "<rect width=\"16\" height=\"16\" fill=\""
                            << fill << "\"/></svg>";
        // The asset holds the file name alone, which resolves through the test's folder. Several
        // tests delete that file later to find out whether a picture is still in memory.
        return std::make_shared<SpriteAsset>(SpriteAsset{name, file.filename().string()});
    }

    static void MakeCamera(Color background) {
        GameObject* object = GameObject::Create("Main Camera");
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(8);  // 60 px per unit on 960 px
        camera->SetBackground(background);
    }
    // On a 540 x 960 window the world's origin is at pixel (270, 480), so a sprite at (0, 4) is
    // centred at 480 + 4 * 60 = 720. The renderer is returned for further changes.
    static SpriteRenderer* WorldSprite(Sprite sprite, Vec3 at, Vec2 size, int order) {
        GameObject* object = GameObject::Create(sprite->name);
        object->SetPosition(at);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        // The name was read from the sprite above; after this move the parameter is empty.
        renderer->SetSprite(std::move(sprite));
        renderer->SetSize(size);
        renderer->SetSortingOrder(order);
        return renderer;
    }
    // The canvas counts 1080 x 1920 units over the safe area, so on a 540 x 960 window two units
    // make one pixel.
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
    std::vector<std::string> m_savedRoots;
    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<SdlRenderer> m_renderer;
};

TEST_F(SdlRenderTest, WorldAndInterfaceLandWhereTheirCoordinatesSay) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000");
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        WorldSprite(red, {0, 4, 0}, {2, 2}, 0);              // 120 px square centred at (270, 720)
        Fill(MakeCanvas(), {0, 0, 200, 200}, {0, 1, 0, 1});  // 100 px square at the bottom-left
    });
    const Picture picture = Shoot();
    EXPECT_EQ(picture.AtView(50, 50), kGreen);
    EXPECT_EQ(picture.AtView(270, 720), kRed);
    EXPECT_EQ(picture.AtView(270, 240), kBlue);  // the world point (0, -4)
    EXPECT_EQ(picture.AtView(150, 50), kBlue);
    // The square covers x from 210 to 330. Reading at 215 and at 205 pins its left edge to within
    // a few pixels, which the centre alone would not.
    EXPECT_EQ(picture.AtView(215, 720), kRed);
    EXPECT_EQ(picture.AtView(205, 720), kBlue);
}

TEST_F(SdlRenderTest, HigherSortingOrdersDrawOnTopWhateverTheCreationOrder) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000"), green = SolidSprite("green", "#00ff00");
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        // The sprite with the higher order is created first, so drawing in order of creation would
        // leave green on top at pixel 90.
        WorldSprite(red, {-3, 0, 0}, {2, 2}, 2);
        WorldSprite(green, {-3, 0, 0}, {2, 2}, 1);
        WorldSprite(green, {3, 0, 0}, {2, 2}, 0);
        WorldSprite(red, {3, 0, 0}, {2, 2}, 0);  // same order: the later one on top
        // Both strips cover pixels 850 to 960 from the bottom. Here too the canvas with the higher
        // order is made first.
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
    const Sprite halves = std::make_shared<SpriteAsset>(SpriteAsset{"halves", "halves.svg"});
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        WorldSprite(halves, {-2, 4, 0}, {2, 2}, 0);                               // as drawn
        WorldSprite(halves, {2, 4, 0}, {2, 2}, 0)->SetFlipX(true);                // red on the right
        WorldSprite(halves, {0, -4, 0}, {2, 2}, 0)->GetGameObject()->Rotate(90);  // red at the bottom
    });
    const Picture picture = Shoot();
    // The sprites at -2 and 2 units are centred at pixels 150 and 390 and are 120 wide. Points 30
    // pixels from a centre lie in the middle of each half.
    EXPECT_EQ(picture.AtView(150 - 30, 720), kRed);
    EXPECT_EQ(picture.AtView(150 + 30, 720), kGreen);
    EXPECT_EQ(picture.AtView(390 - 30, 720), kGreen);
    EXPECT_EQ(picture.AtView(390 + 30, 720), kRed);
    EXPECT_EQ(picture.AtView(270, 240 - 30), kRed);
    EXPECT_EQ(picture.AtView(270, 240 + 30), kGreen);
}

// A picture with wide transparent margins is kept without them, yet its drawn part
// lands where the whole picture puts it, mirrored or turned.
TEST_F(SdlRenderTest, APictureCutToItsDrawnPartStaysInPlace) {
    OpenWindow(540, 960);
    // A red square in the top-left quarter of a transparent picture.
    const fs::path file = m_dir / "corner.svg";
    // The red square spans 2 to 6 of the 16 units, so its centre is 4 units from the left and top
    // edges. Drawn 240 pixels wide, a unit is 15 pixels, which puts that centre 60 pixels in, or
    // 60 left of and above the middle.
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                           "<rect x=\"2\" y=\"2\" width=\"4\" height=\"4\" fill=\"#ff0000\"/></svg>";
    const Sprite corner = std::make_shared<SpriteAsset>(SpriteAsset{"corner", "corner.svg"});
    struct Case {
        const char* how;
        bool flipX, flipY;
        float degrees;
        Vec2 red;  // 60 pixels from the centre (270, 480) on each axis
    };
    // The turns are counter-clockwise: a quarter turn takes the offset (-60, 60) to (-60, -60),
    // which is the point (210, 420), and a half turn takes it to (60, -60), which is (330, 420).
    const Case cases[] = {
        {"as drawn", false, false, 0, {210, 540}},      {"mirrored", true, false, 0, {330, 540}},
        {"upside down", false, true, 0, {210, 420}},    {"a quarter turn", false, false, 90, {210, 420}},
        {"a half turn", false, false, 180, {330, 420}},
    };
    for (const Case& c : cases) {
        LoadLayout([&] {
            MakeCamera({0, 0, 1, 1});
            SpriteRenderer* sprite = WorldSprite(corner, {0, 0, 0}, {4, 4}, 0);  // 240 pixels square
            sprite->SetFlipX(c.flipX);
            // The vertical mirroring comes from a negative scale on the object and the horizontal
            // one from the sprite's own flag, so both ways are covered.
            sprite->GetGameObject()->SetLocalScale({1, c.flipY ? -1.0f : 1.0f});
            sprite->GetGameObject()->Rotate(c.degrees);
        });
        m_renderer->OnRender();
        const Picture picture = Shoot();
        EXPECT_EQ(picture.AtView(c.red.x, c.red.y), kRed) << c.how;
        // The points mirrored across each axis must show the background. A picture stretched over
        // the whole square, or drawn in the wrong corner, would fail here.
        EXPECT_EQ(picture.AtView(540 - c.red.x, c.red.y), kBlue) << c.how;
        EXPECT_EQ(picture.AtView(c.red.x, 960 - c.red.y), kBlue) << c.how;
    }
}

TEST(TrimTest, APictureIsCutToItsDrawnPixelsWithATransparentPixelAround) {
    struct Case {
        const char* what;
        std::vector<SDL_Rect> drawn;  // opaque rectangles in a 20 x 10 picture
        Cut cut;
    };
    // A cut lists left, top, width, height and the size of the whole picture. The block at (5, 3)
    // of 4 x 2 grows by one pixel on each side to (4, 2) and 6 x 4. At the picture's edges there
    // is no room to grow, and an empty picture still keeps one pixel, so that the surface has a
    // size.
    const Case cases[] = {
        {"one block", {{5, 3, 4, 2}}, {4, 2, 6, 4, 20, 10}},
        {"two apart", {{2, 1, 1, 1}, {15, 7, 2, 1}}, {1, 0, 17, 9, 20, 10}},
        {"against the edges", {{0, 0, 20, 1}, {19, 9, 1, 1}}, {0, 0, 20, 10, 20, 10}},
        {"nothing drawn", {}, {0, 0, 1, 1, 20, 10}},
    };
    for (const Case& c : cases) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        // White with an alpha of 0: what counts as drawn is the alpha, not the colour.
        SDL_FillRect(surface, nullptr, 0x00ffffff);
        for (const SDL_Rect& r : c.drawn) SDL_FillRect(surface, &r, 0xff00ff00);
        Cut cut;
        // The result takes the place of the surface passed in, so from here on only the returned
        // one is used and freed.
        surface = TrimTransparentMargins(surface, cut);
        EXPECT_EQ(std::tie(cut.left, cut.top, cut.width, cut.height, cut.wholeWidth, cut.wholeHeight),
                  std::tie(c.cut.left, c.cut.top, c.cut.width, c.cut.height, c.cut.wholeWidth, c.cut.wholeHeight))
            << c.what;
        EXPECT_EQ(std::pair(surface->w, surface->h), std::pair(c.cut.width, c.cut.height)) << c.what;
        if (!c.drawn.empty()) {  // the first drawn pixel keeps its colour, moved by the cut
            const SDL_Rect& first = c.drawn.front();
            // The pitch is in bytes, so the row is found on a byte pointer, and only then are the
            // pixels read as 32-bit values.
            const auto* row = static_cast<const Uint8*>(surface->pixels) + (first.y - cut.top) * surface->pitch;
            EXPECT_EQ(reinterpret_cast<const Uint32*>(row)[first.x - cut.left], 0xff00ff00u) << c.what;
        }
        SDL_FreeSurface(surface);
    }
}

TEST_F(SdlRenderTest, AWideWindowShowsMoreWorldBesideTheSafeArea) {
    // The safe area keeps the shape 9 : 16, so 700 pixels of height give 393.75 of width, and (800
    // - 394) / 2 = 203 remain on each side.
    OpenWindow(800, 700);  // a 394 x 700 safe area, 203 px from the left
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 700);
    const Sprite red = SolidSprite("red", "#ff0000");
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});                 // 16 units over the safe area's 700 px
        WorldSprite(red, {-6, 0, 0}, {2, 2}, 0);  // left of the safe area's -4.5
        Fill(MakeCanvas(), {0, 0, 200, 200}, {0, 1, 0, 1});
    });
    const Picture picture = Shoot();
    EXPECT_EQ(picture.Width(), 800);
    // A column of pure black near the edge would mean that the sides were left as bars instead of
    // showing the world.
    EXPECT_FALSE(picture.ColumnIs(20, kBlack));
    // One unit is 700 / 16 = 43.75 pixels, so the sprite's centre is at 400 - 262.5 = 137.5. It
    // ends at about 181, wholly outside the safe area.
    EXPECT_EQ(picture.AtView(400 - 6 * 43.75f, 350), kRed);
    EXPECT_EQ(picture.AtView(203 + 10, 10), kGreen);  // the interface keeps to the safe area
    EXPECT_EQ(picture.AtView(203 - 10, 10), kBlue);
}

TEST_F(SdlRenderTest, ATallWindowShowsMoreWorldAboveAndBelowWithTheInterfaceInTheSafeArea) {
    OpenWindow(540, 1200);  // the 540 x 960 safe area 120 px up
    const Sprite red = SolidSprite("red", "#ff0000");
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        // Centred at 600 + 9 * 60 = 1140 pixels, while the safe area ends at 120 + 960 = 1080.
        WorldSprite(red, {0, 9, 0}, {2, 1}, 0);  // above the safe area's top at 8 units
        GameObject* canvas = MakeCanvas();
        Fill(canvas, {0, 0, 200, 200}, {0, 1, 0, 1});
        GameObject* dim = GameObject::Create("Dim", canvas);
        // With bleed the rectangle goes past the safe area to the window's edges. The object is
        // created after the green one, so it lies over it.
        dim->AddComponent<RectTransform>()->SetBleed(true);
        dim->AddComponent<Image>()->SetColor({1, 1, 0, 0.5f});
    });
    const Picture picture = Shoot();
    // Half-clear yellow averages with what lies beneath: red gives (255, 128, 0), the green corner
    // (128, 255, 0) and the blue background (128, 128, 128).
    EXPECT_TRUE(picture.AtView(270, 600 + 9 * 60).Near({255, 128, 0})) << "the world past the top, under the dim";
    EXPECT_TRUE(picture.AtView(10, 120 + 10).Near({128, 255, 0}));
    EXPECT_TRUE(picture.AtView(10, 110).Near({128, 128, 128}));  // the dim reaches the bottom edge
}

TEST_F(SdlRenderTest, ScrollListRowsAreClippedToTheViewport) {
    OpenWindow(540, 960);
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        GameObject* view = Fill(MakeCanvas(), {100, 400, 400, 400}, {0, 0, 0, 1})->GetGameObject();
        GameObject* content = GameObject::Create("Content", view);
        // Hung from the top middle of the viewport, the content is 1200 units high in a window of
        // 400, so it runs 800 units, or 400 pixels, past the lower edge. Without clipping the
        // point at y 150 would be red.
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
        // Four ways to hide something: a disabled sprite, an inactive object, a disabled canvas
        // and an inactive parent, which must hide its child as well.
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
    // One point per hidden thing, in the order they were made; the last lies inside the child of
    // the inactive parent.
    for (Vec2 p : {Vec2{90, 480}, Vec2{450, 480}, Vec2{270, 50}, Vec2{270, 900}, Vec2{20, 820}})
        EXPECT_EQ(picture.AtView(p.x, p.y), kBlue) << p.x << "," << p.y;
}

TEST_F(SdlRenderTest, ADisabledButtonIsDrawnGrey) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000");
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        GameObject* canvas = MakeCanvas();
        // The condition x < 300 leaves the left button usable and disables the right one. They
        // cover pixels 50 to 200 and 300 to 450.
        for (float x : {100.0f, 600.0f}) {
            Image* image = Fill(canvas, {x, 800, 300, 200}, Color::White());
            image->SetSprite(red);
            image->GetGameObject()->AddComponent<Button>()->SetInteractable(x < 300);
        }
    });
    const Picture picture = Shoot();
    EXPECT_EQ(picture.AtView(120, 450), kRed);
    const Rgb grey = picture.AtView(370, 450);
    // The shade itself is left open: the three channels must be nearly equal, and the lower limit
    // rules out black, which would pass as grey.
    EXPECT_TRUE(grey.Near({grey.r, grey.r, grey.r}) && grey.r > 40) << grey.r << " " << grey.g << " " << grey.b;
}

// The steady bottom of the world is kept as one picture between frames: whatever
// changes under the moving sprites must show on the next frame.
TEST_F(SdlRenderTest, ChangesUnderneathTheMovingSpritesShowAtOnce) {
    // The change is a plain function pointer, so the lambdas in the table cannot capture anything;
    // what they need is passed in.
    struct Change {
        const char* what;
        void (*apply)(SpriteRenderer& steady, Camera& camera, const Sprite& green);
        Rgb atOldPlace, atNewPlace;
    };
    // The expected colours are for the points (0, 4) and (3, 4) as seen before the change. Moving
    // the camera 3 units left shifts the world 180 pixels right, so the steady sprite appears at
    // the second point.
    const Change changes[] = {
        {"moved",
         [](SpriteRenderer& s, Camera&, const Sprite&) {
             s.GetGameObject()->SetPosition({3, 4, 0});
         },
         kBlue, kRed},
        {"recoloured",
         [](SpriteRenderer& s, Camera&, const Sprite&) {
             s.SetColor({0, 0, 0, 1});
         },
         kBlack, kBlue},
        {"new sprite", [](SpriteRenderer& s, Camera&, const Sprite& g) { s.SetSprite(g); }, kGreen, kBlue},
        {"hidden", [](SpriteRenderer& s, Camera&, const Sprite&) { s.GetGameObject()->SetActive(false); }, kBlue,
         kBlue},
        {"camera moved",
         [](SpriteRenderer&, Camera& c, const Sprite&) {
             c.GetGameObject()->SetPosition({-3, 0, 0});
         },
         kBlue, kRed},
        {"background",
         [](SpriteRenderer&, Camera& c, const Sprite&) {
             c.SetBackground({1, 1, 0, 1});
         },
         kRed, kYellow},
    };
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000"), green = SolidSprite("green", "#00ff00");
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        SpriteRenderer* steady = nullptr;
        SpriteRenderer* moving = nullptr;
        LoadLayout([&] {
            MakeCamera({0, 0, 1, 1});
            steady = WorldSprite(red, {0, 4, 0}, {2, 2}, 0);     // centred at (270, 720)
            moving = WorldSprite(green, {0, -4, 0}, {2, 2}, 1);  // centred at (270, 240)
        });
        // Three frames in which only the upper sprite moves give the renderer reason to keep the
        // lower one as part of its picture. A change made before that would not test the kept
        // picture.
        for (int frame = 0; frame < 3; ++frame) {
            moving->GetGameObject()->SetPosition({float(frame) - 1, -4, 0});
            EXPECT_EQ(Shoot().AtView(270, 720), kRed);
        }
        change.apply(*steady, *Camera::Main(), green);
        const Picture picture = Shoot();
        EXPECT_EQ(picture.AtView(270, 720), change.atOldPlace);
        EXPECT_EQ(picture.AtView(450, 720), change.atNewPlace);  // the world point (3, 4)
        // Asked of the camera rather than written as a number, because one of the changes moves
        // the camera and with it the place where the sprite appears.
        const Vec3 mover = Camera::Main()->WorldToScreenPoint(moving->GetGameObject()->Position());
        EXPECT_EQ(picture.AtView(mover.x, mover.y), kGreen);
        // Compared with another background pixel instead of a fixed colour, since the last change
        // gives the background a new one. A trail of the moving sprite would show here.
        EXPECT_EQ(picture.AtView(150, 240), picture.AtView(30, 30));  // where it was first: background
    }
}

// Drifting clouds between a steady sky and a steady, half-clear pitch: the kept backdrop
// is mended where they leave and enter, giving the pixels a fresh drawing gives.
TEST_F(SdlRenderTest, ASpriteMovingInsideTheBackdropShowsAsIfAllWereDrawnAgain) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000"), green = SolidSprite("green", "#00ff00"),
                 white = SolidSprite("white", "#ffffff"), yellow = SolidSprite("yellow", "#ffff00");
    SpriteRenderer* cloud = nullptr;
    SpriteRenderer* other = nullptr;
    SpriteRenderer* ball = nullptr;
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        WorldSprite(red, {0, 4, 0}, {6, 6}, 0);  // x 90..450
        cloud = WorldSprite(green, {-3, 4, 0}, {1, 1}, 1);
        other = WorldSprite(white, {3, 4.5f, 0}, {1, 1}, 1);
        // Order 2 puts this half-clear square above both clouds, so mending the backdrop has to
        // redraw it over them, and exactly once: a second layer would be too yellow.
        WorldSprite(yellow, {1, 4, 0}, {1, 1}, 2)->SetColor({1, 1, 1, 0.5f});  // x 300..360, over their paths
        ball = WorldSprite(red, {0, -4, 0}, {1, 1}, 3);
    });
    for (int frame = 0; frame < 60; ++frame) {
        // The steps come to about 6.2 and 2.5 pixels a frame, so the sprites keep landing between
        // whole pixels, where a mended area that is rounded too small would leave traces.
        cloud->GetGameObject()->SetPosition({-3 + 0.1037f * float(frame), 4, 0});
        other->GetGameObject()->SetPosition({3 - 0.0413f * float(frame), 4.5f, 0});
        ball->GetGameObject()->SetPosition({0, -4 + 0.05f * float(frame), 0});
        Step();
        m_renderer->OnRender();
    }
    // A jump back from the end of the path: the backdrop must be mended at the old place as well
    // as at the new one.
    cloud->GetGameObject()->SetPosition({-0.5f, 4.3f, 0});  // centred at (240, 738)
    other->GetGameObject()->SetPosition({0.8f, 4.2f, 0});   // centred at (318, 732), under the pitch
    const Picture mended = Shoot();
    EXPECT_EQ(mended.AtView(240, 738), kGreen);
    // Half yellow over white gives (255, 255, 128). The second point, at y 700, is just below the
    // white cloud, which begins at 702, so there the yellow mixes with red.
    EXPECT_TRUE(mended.AtView(330, 740).Near({255, 255, 128}));  // the pitch half over the white cloud
    EXPECT_TRUE(mended.AtView(330, 700).Near({255, 128, 0}));    // and over the sky
    EXPECT_EQ(mended.AtView(120, 720), kRed);                    // where the green cloud started
    // The old renderer is destroyed before the new one is made, so that the window never has two
    // at once.
    m_renderer.reset();
    m_renderer = std::make_unique<SdlRenderer>(*m_window);  // no backdrop kept yet
    // Compared pixel for pixel, without tolerance: the mended picture must equal one drawn from
    // nothing.
    EXPECT_TRUE(Shoot() == mended);
}

TEST_F(SdlRenderTest, LabelsSitInTheirRectangleAsAligned) {
    OpenWindow(540, 960);
    LoadLayout([&] {
        MakeCamera({0, 0, 0, 1});
        GameObject* canvas = MakeCanvas();
        int row = 0;
        for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            GameObject* object = GameObject::Create("Label", canvas);
            // The rectangles are 440 pixels wide, from x 50 to 490, and start 150 pixels apart.
            // The row counter goes up with each label, so left is the lowest.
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
    // Finds the first and the last column with a bright pixel in a band 100 pixels high; both stay
    // at -1 when nothing is lit. One bright pixel settles a column, hence the break.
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
    // With no text drawn, both ends of the span would be -1, and the comparisons below would mean
    // little.
    ASSERT_GE(left.first, 0);
    // The tolerance leaves room for the blank that a glyph carries at its sides. The centre is
    // expected at (50 + 490) / 2 = 270.
    EXPECT_NEAR(left.first, 50, 8);
    EXPECT_NEAR((centre.first + centre.last) / 2, 270, 8);
    EXPECT_NEAR(right.last, 490, 8);
    // All three labels hold the same text, so their widths must agree; a label cut off at one side
    // would be narrower.
    EXPECT_NEAR(left.last - left.first, right.last - right.first, 2);
}

// Hidden pictures are made while a scene loads (big ones) or in the frames just after
// (small ones): one whose file is gone by the time it shows was made before.
TEST_F(SdlRenderTest, HiddenPicturesAreMadeBeforeTheyShow) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000");
    const Sprite green = SolidSprite("green", "#00ff00");
    GameObject* world = nullptr;
    GameObject* panel = nullptr;
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        world = WorldSprite(red, {0, 4, 0}, {2, 2}, 0)->GetGameObject();
        world->SetActive(false);
        panel = GameObject::Create("Panel", MakeCanvas());
        panel->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {200, 200}, {0, 0});
        panel->AddComponent<Image>()->SetSprite(green);
        panel->SetActive(false);
    });
    m_renderer->OnRender();
    // The hidden two follow in the frames after the first, a slice of time a frame.
    for (int frame = 0; frame < 100 && m_renderer->Rasterised() < 2; ++frame) m_renderer->OnRender();
    // With the files gone nothing can be made any more, so what shows below must have been made
    // while it was hidden. The loop above stops after 100 frames even if that never happens, and
    // the test then fails at the colours.
    fs::remove(m_dir / red->file);
    fs::remove(m_dir / green->file);
    world->SetActive(true);
    panel->SetActive(true);
    const Picture picture = Shoot();
    EXPECT_EQ(picture.AtView(270, 720), kRed);
    EXPECT_EQ(picture.AtView(50, 50), kGreen);
}

// The first frame of a screen waits only for the pictures it shows; a hidden panel,
// however big, is made in the frame after.
TEST_F(SdlRenderTest, TheFirstFrameMakesOnlyWhatItShows) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000");
    const Sprite green = SolidSprite("green", "#00ff00");
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        WorldSprite(red, {0, 4, 0}, {2, 2}, 0);
        GameObject* panel = GameObject::Create("Panel", MakeCanvas());
        // On this canvas the panel would cover the whole view, so its picture is far bigger than
        // the sprite's; being hidden is the only reason for it to wait.
        panel->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {1080, 1920}, {0, 0});
        panel->AddComponent<Image>()->SetSprite(green);
        panel->SetActive(false);
    });
    m_renderer->OnRender();
    // The counter tells the two frames apart: 1 for the visible sprite, then 2 once the hidden
    // panel's picture has followed, without the panel ever being shown.
    EXPECT_EQ(m_renderer->Rasterised(), 1);
    m_renderer->OnRender();
    EXPECT_EQ(m_renderer->Rasterised(), 2);
}

// The big pictures of a scene are rasterised together while it loads: each texture
// shows its own file, a disabled button its grey and its coloured picture both, and a
// file gone since it was first looked at is reported once while the others still show.
TEST_F(SdlRenderTest, PicturesMadeTogetherAtLoadShowTheirOwnFiles) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000");
    const Sprite green = SolidSprite("green", "#00ff00");
    const Sprite yellow = SolidSprite("yellow", "#ffff00");
    const Sprite gone = SolidSprite("gone", "#ffffff");
    // This first scene lets the renderer see the file while it still exists. The next scene shows
    // it at a larger size, so the small picture made here will not do and the file has to be read
    // again.
    LoadLayout(
        [&] {
            MakeCamera({0, 0, 1, 1});
            Fill(MakeCanvas(), {0, 0, 100, 100}, Color::White())->SetSprite(gone);
        },
        "Before");
    m_renderer->OnRender();
    fs::remove(m_dir / gone->file);
    Button* button = nullptr;
    LoadLayout(
        [&] {
            MakeCamera({0, 0, 1, 1});
            GameObject* canvas = MakeCanvas();
            // Placed from the bottom-left, row by row: red, green, then the lost one above red and
            // yellow above green. The centres are the points (130, 105), (400, 105), (130, 585)
            // and (400, 585) read below.
            const Sprite quarters[] = {red, green, gone, yellow};
            for (int i = 0; i < 4; ++i)  // 260 x 210 pixels each: too big to wait for a later frame
                Fill(canvas, {float(i % 2) * 540, float(i / 2) * 960, 520, 420}, Color::White())
                    ->SetSprite(quarters[i]);
            Image* disabled = Fill(canvas, {0, 1500, 520, 420}, Color::White());
            disabled->SetSprite(red);
            button = disabled->GetGameObject()->AddComponent<Button>();
            button->SetInteractable(false);
        },
        "Together");
    m_renderer->OnRender();
    // The lost file must be reported once and not once per attempt; the last check counts again
    // after more frames have been drawn.
    EXPECT_EQ(Logged("Cannot read picture gone.svg: no such file", LogLevel::Warning), 1);
    const Rgb grey = Shoot().AtView(130, 855);
    EXPECT_TRUE(grey.Near({grey.r, grey.r, grey.r}) && grey.r > 40) << grey.r << " " << grey.g << " " << grey.b;
    // Without the files the button can only turn red if its coloured picture was made along with
    // the grey one.
    for (const Sprite& sprite : {red, green, yellow}) fs::remove(m_dir / sprite->file);
    button->SetInteractable(true);
    const Picture picture = Shoot();
    EXPECT_EQ(picture.AtView(130, 105), kRed);
    EXPECT_EQ(picture.AtView(400, 105), kGreen);
    // Where the lost picture belongs the background shows through, and its neighbours are not
    // shifted into its place.
    EXPECT_EQ(picture.AtView(130, 585), kBlue);
    EXPECT_EQ(picture.AtView(400, 585), kYellow);
    EXPECT_EQ(picture.AtView(130, 855), kRed);
    EXPECT_EQ(Logged("Cannot read picture"), 1);
}

// Once a screen is prepared only its own pictures stay: one it shares with the screen
// before is kept, one only the screens before showed goes and is read again.
TEST_F(SdlRenderTest, OnlyTheShownScreensPicturesStay) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000");
    const auto withRed = [&] {
        MakeCamera({0, 0, 1, 1});
        WorldSprite(red, {0, 4, 0}, {2, 2}, 0);
    };
    const auto without = [&] { MakeCamera({0, 0, 1, 1}); };
    LoadLayout(withRed, "A");
    m_renderer->OnRender();
    // From here on the sprite can be shown only from memory, so the colour tells whether its
    // picture was kept.
    fs::remove(m_dir / red->file);
    LoadLayout(withRed, "B");
    EXPECT_EQ(Shoot().AtView(270, 720), kRed);
    // This scene does not use the sprite, so preparing it must let the picture go. Going back to
    // the first scene then needs the missing file, and the background stays blue.
    LoadLayout(without, "C");
    m_renderer->OnRender();
    LoadLayout(withRed, "A");
    EXPECT_EQ(Shoot().AtView(270, 720), kBlue);
}

// A sprite whose size changes every frame is drawn from its one picture, scaled:
// growing, it covers more of the view, and nothing is rasterised after the first frame.
TEST_F(SdlRenderTest, ASpriteWithAPictureSizeGrowsWithoutNewPictures) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000");
    SpriteRenderer* ring = nullptr;
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        ring = WorldSprite(red, {0, 0, 0}, {1, 1}, 0);  // centred at (270, 480)
        // The picture is made for 3 units, the largest size shown below, and scaled down for the
        // others.
        ring->SetPictureSize({3, 3});
    });
    m_renderer->OnRender();
    // Taken after the first frame as the mark to compare with: the later sizes must leave the
    // count unchanged.
    const int rasterised = m_renderer->Rasterised();
    struct Case {
        float size;
        Rgb at50px;  // 50 pixels right of the centre
    };
    // Half the sprite's width is 30 pixels per unit of size: 30, 60, 45 and 90. The point 50
    // pixels out is therefore covered at sizes 2 and 3 only. The series shrinks once, so scaling
    // is checked in both directions.
    for (const Case c : {Case{1, kBlue}, Case{2, kRed}, Case{1.5f, kBlue}, Case{3, kRed}}) {
        ring->SetSize({c.size, c.size});
        EXPECT_EQ(Shoot().AtView(320, 480), c.at50px) << c.size;
    }
    EXPECT_EQ(m_renderer->Rasterised(), rasterised);
}

// A picture of a size nothing shows any more goes (a bar at its width before it grew):
// shown at that size again, it has to be read anew.
TEST_F(SdlRenderTest, APictureNothingShowsAnyMoreIsDropped) {
    OpenWindow(540, 960);
    const Sprite red = SolidSprite("red", "#ff0000");
    RectTransform* bar = nullptr;
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        GameObject* object = GameObject::Create("Bar", MakeCanvas());
        bar = object->AddComponent<RectTransform>();
        bar->Place({0, 0}, {0, 0}, {200, 200}, {0, 0});
        object->AddComponent<Image>()->SetSprite(red);
    });
    m_renderer->OnRender();
    bar->Place({0, 0}, {0, 0}, {400, 400}, {0, 0});
    // Draws the bar at its new size of 200 pixels while the file is still there; from this frame
    // on nothing uses the picture of 100 pixels.
    m_renderer->OnRender();
    fs::remove(m_dir / red->file);
    // The point lies outside the first size and inside the second, and it is red although the file
    // is gone, so the larger picture is still held.
    EXPECT_EQ(Shoot().AtView(150, 150), kRed);
    bar->Place({0, 0}, {0, 0}, {200, 200}, {0, 0});
    m_renderer->OnRender();
    // Back at the first size the old picture is gone and cannot be read again, so the background
    // shows.
    EXPECT_EQ(Shoot().AtView(50, 50), kBlue);
}

TEST_F(SdlRenderTest, AnOutlinedLabelShowsItsOutlineAroundTheText) {
    OpenWindow(540, 960);
    LoadLayout([&] {
        MakeCamera({0, 0, 1, 1});
        GameObject* object = GameObject::Create("Label", MakeCanvas());
        object->AddComponent<RectTransform>()->Place({0, 0}, {100, 800}, {880, 300}, {0, 0});
        auto* text = object->AddComponent<Text>();
        text->SetText("I");
        text->SetFontSize(240);
        text->SetColor({0, 1, 0, 1});
        text->SetOutline(true, {1, 0, 0, 1});
    });
    m_renderer->OnRender();
    const Picture picture = Shoot();
    // Along the row through the middle of the "I": blue, red, green, red, blue.
    std::vector<Rgb> runs;
    // Collects the colours met from left to right and joins equal neighbours. Blended pixels at
    // the edges are near none of the three colours and are skipped, so they do not break the
    // sequence.
    for (int x = 0; x < 540; ++x) {
        const Rgb p = picture.AtView(float(x), 475);
        for (Rgb c : {kBlue, kRed, kGreen})
            if (p.Near(c) && (runs.empty() || !(runs.back() == c))) runs.push_back(c);
    }
    // Red on both sides of the green shows that the outline surrounds the letter; a shadow shifted
    // to one side would give red only there.
    EXPECT_EQ(runs, (std::vector<Rgb>{kBlue, kRed, kGreen, kRed, kBlue}));
}

// A 40 x 40 picture: 10 px corners in four colours, edges grey, the middle white.
SDL_Surface* SlicedPicture() {
    // The caller owns the surface and frees it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF808080);
    const SDL_Rect middle{10, 10, 20, 20};
    SDL_FillRect(s, &middle, 0xFFFFFFFF);
    const Uint32 corners[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    for (int i = 0; i < 4; ++i) {
        // The index gives the column by its remainder and the row by its quotient, with y down:
        // red top-left, green top-right, blue bottom-left, yellow bottom-right.
        const SDL_Rect r{i % 2 ? 30 : 0, i / 2 ? 30 : 0, 10, 10};
        SDL_FillRect(s, &r, corners[i]);
    }
    return s;
}

Uint32 PixelAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST(NineSliceTest, CornersKeepTheirSizeAndTheMiddleStretches) {
    SDL_Surface* source = SlicedPicture();
    struct Case {
        int width, height, corner;  // the corners' size in the result
    };
    // The last size is smaller than two corners of 10 pixels side by side, so the corners must
    // shrink to 5 to share it evenly.
    for (const Case c : {Case{100, 60, 10}, Case{40, 40, 10}, Case{10, 10, 5}}) {
        SDL_Surface* out = ComposeNineSlice(source, {10, 10, 10, 10}, 1, c.width, c.height);
        ASSERT_NE(out, nullptr);
        // A surface counts y downwards, so top is the last row, where the blue and yellow corners
        // belong.
        const int right = c.width - 1, top = c.height - 1, k = c.corner;
        EXPECT_EQ(PixelAt(out, 0, 0), 0xFFFF0000u) << c.width;
        EXPECT_EQ(PixelAt(out, k - 1, k - 1), 0xFFFF0000u) << c.width;
        EXPECT_EQ(PixelAt(out, right, 0), 0xFF00FF00u) << c.width;
        // This is the innermost pixel of the right-hand corner: at width 100 it is 99 - 10 + 1 =
        // 90.
        EXPECT_EQ(PixelAt(out, right - k + 1, k - 1), 0xFF00FF00u) << c.width;
        EXPECT_EQ(PixelAt(out, 0, top), 0xFF0000FFu) << c.width;
        EXPECT_EQ(PixelAt(out, right, top), 0xFFFFFF00u) << c.width;
        // At 10 x 10 the shrunken corners meet, so there is neither a middle nor an edge to look
        // at.
        if (c.corner == 10) {
            EXPECT_EQ(PixelAt(out, c.width / 2, c.height / 2), 0xFFFFFFFFu) << c.width;
            EXPECT_EQ(PixelAt(out, c.width / 2, 2), 0xFF808080u) << c.width;
            // The first pixel past the corner is already pure white, so stretching the middle must
            // not blend in the colours around it.
            EXPECT_EQ(PixelAt(out, k, k), 0xFFFFFFFFu) << c.width;
        }
        SDL_FreeSurface(out);
    }
    SDL_FreeSurface(source);
}

TEST(NineSliceTest, OnlyTheArtDrawnAtManySizesIsSliced) {
    EXPECT_TRUE(SliceMarginsOf("/game/resources/images/ui/panel.svg").has_value());
    EXPECT_TRUE(SliceMarginsOf("/game/resources/images/ui/button_blue.svg").has_value());
    // This file shares its folder and the start of its name with the sliced button above, so
    // neither is enough to decide.
    EXPECT_FALSE(SliceMarginsOf("/game/resources/images/ui/button_round.svg").has_value());
    EXPECT_FALSE(SliceMarginsOf("/game/resources/images/ball/ball_default.svg").has_value());
}

}  // namespace
