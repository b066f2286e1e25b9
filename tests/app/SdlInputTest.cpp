// SDL events turned into the frame's input, and the letterbox that maps them.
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
#include <vector>

#include "SdlPictures.h"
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
using namespace SdlTest;

namespace {

// Letterbox and input.

TEST(LetterboxTest, TheViewIsTheWholeDrawableArea) {
    // The first pair is in pixels and the second in window coordinates; they differ on
    // high-density screens. The last four are the view expected in pixels.
    struct Case {
        int drawableW, drawableH, windowW, windowH;
        int x, y, width, height;
    };
    for (const Case& c :
         {Case{540, 960, 540, 960, 0, 0, 540, 960}, Case{800, 700, 800, 700, 0, 0, 800, 700},
          Case{1080, 2400, 1080, 2400, 0, 0, 1080, 2400}, Case{1080, 1920, 540, 960, 0, 0, 1080, 1920}}) {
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
    // Plays one frame: what lasts a single frame is cleared first, then the events are handled in
    // the order given. The result is a copy, but m_signals holds the signals of the latest call
    // only.
    InputFrame Frame(const std::vector<SDL_Event>& events) {
        m_input.BeginFrame();
        m_signals = {};
        for (const SDL_Event& e : events) m_input.Handle(e, m_view, m_signals);
        return m_input.Frame();
    }
    // A mouse id of 0 passes for a real mouse. SDL_TOUCH_MOUSEID marks the events SDL makes up
    // from touches.
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as shares of the window from 0 to 1, with y down, so 0.5 of the
    // 800 x 700 view is 400 and 350 pixels.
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
    Letterbox m_view = Letterbox::Fit(800, 700, 800, 700);
    WindowSignals m_signals;
};

TEST_F(SdlInputTest, MousePressesAreInViewPixelsFromTheBottomLeft) {
    // The view is 700 high, so a press at 689 from the top is 700 - 689 = 11 from the bottom.
    InputFrame f = Frame({Button(SDL_MOUSEBUTTONDOWN, 213, 689)});
    EXPECT_TRUE(f.mouseDown);
    EXPECT_TRUE(f.mouseHeld);
    EXPECT_FLOAT_EQ(f.mousePosition.x, 213);
    EXPECT_FLOAT_EQ(f.mousePosition.y, 11);
    // A frame without events: the press itself is reported once, while the held state lasts until
    // the release.
    f = Frame({});
    EXPECT_FALSE(f.mouseDown);
    EXPECT_TRUE(f.mouseHeld);
    f = Frame({Button(SDL_MOUSEBUTTONUP, 403, 350)});
    EXPECT_TRUE(f.mouseUp);
    EXPECT_FALSE(f.mouseHeld);
    EXPECT_FLOAT_EQ(f.mousePosition.x, 403);
}

TEST_F(SdlInputTest, PressesOutsideTheWindowAreNotTaps) {
    // The mouse lies left of the window, and the finger at 1.05 * 800 = 840 lies past its right
    // edge.
    InputFrame f = Frame({Button(SDL_MOUSEBUTTONDOWN, -5, 300), Finger(SDL_FINGERDOWN, 3, 1.05f, 0.5f)});
    EXPECT_FALSE(f.mouseDown);
    EXPECT_FALSE(f.mouseHeld);
    EXPECT_TRUE(f.touches.empty());
    // Both releases fall inside the window, yet neither counts, because the presses they belong to
    // were ignored.
    f = Frame({Button(SDL_MOUSEBUTTONUP, 300, 300), Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)});
    EXPECT_FALSE(f.mouseUp);
    EXPECT_TRUE(f.touches.empty());
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreDropped) {
    // SDL can report one touch both as a finger and as a mouse. Keeping both would count a single
    // tap twice.
    const InputFrame f =
        Frame({Button(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    EXPECT_FALSE(f.mouseDown);
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_FLOAT_EQ(f.touches[0].position.x, 400);
    EXPECT_FLOAT_EQ(f.touches[0].position.y, 350);
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeIdAndGoThroughTheirPhases) {
    // SDL's finger ids are arbitrary numbers; the game sees small ones, here 100 as 0 and 200 as
    // 1.
    InputFrame f = Frame({Finger(SDL_FINGERDOWN, 100, 0.3f, 0.5f), Finger(SDL_FINGERDOWN, 200, 0.6f, 0.5f)});
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].fingerId, 0);
    EXPECT_EQ(f.touches[1].fingerId, 1);
    EXPECT_EQ(f.touches[1].phase, TouchPhase::Began);
    // Finger 200 moves by 0.02 * 800 = 16 pixels. The other one sends no event and must still be
    // listed, as stationary.
    f = Frame({Finger(SDL_FINGERMOTION, 200, 0.62f, 0.5f)});
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(f.touches[1].phase, TouchPhase::Moved);
    // A lifted finger stays in the list for the frame that reports its end and is gone in the
    // next, which frees its id.
    f = Frame({Finger(SDL_FINGERUP, 100, 0.3f, 0.5f)});
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
    // The list is in order of arrival, not of id: the finger still down comes first with id 1, and
    // the new one follows with id 0.
    f = Frame({Finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f)});
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].fingerId, 1);
    EXPECT_EQ(f.touches[1].fingerId, 0);  // the id the first finger left
}

TEST_F(SdlInputTest, ATapWithinOneFrameBeginsThenEndsNextFrame) {
    // Both events arrive before the game looks, so the end is held back for a frame; otherwise the
    // game would miss the beginning or the end.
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
    // The system's back key counts as Escape. Repeats of a key held down and keys the game does
    // not know give nothing.
    for (const Case& c :
         {Case{SDLK_ESCAPE, false, {Engine::Key::Escape}}, Case{SDLK_AC_BACK, false, {Engine::Key::Escape}},
          Case{SDLK_F11, false, {Engine::Key::F11}}, Case{SDLK_ESCAPE, true, {}}, Case{SDLK_a, false, {}}}) {
        const InputFrame f = Frame({Key(c.sdl, c.repeat)});
        EXPECT_EQ(f.keysDown, c.expected) << c.sdl;
        // F11 has two effects, an entry among the keys and a signal to the window; the other rows
        // must not raise the signal.
        EXPECT_EQ(m_signals.toggleFullscreen, c.sdl == SDLK_F11);
    }
}

TEST_F(SdlInputTest, TheWheelCountsStepsUp) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    EXPECT_FLOAT_EQ(Frame({wheel}).wheel, 1.5f);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    // A flipped wheel reports the opposite sign, so each event counts as -1.5 and the two add up
    // to -3. The 1.5 of the frame before is not carried over.
    EXPECT_FLOAT_EQ(Frame({wheel, wheel}).wheel, -3);
}

TEST_F(SdlInputTest, ClosingQuitsAndLeavingTheForegroundCancelsPresses) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(Frame({quit}).quitRequested);
    Frame({Button(SDL_MOUSEBUTTONDOWN, 300, 300), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    // The mouse is let go and the finger is cancelled rather than ended, so the game can tell an
    // interruption from a finished tap.
    const InputFrame f = Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(m_input.InBackground());
    EXPECT_FALSE(f.mouseHeld);
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Canceled);
    // The events take effect in order: the window regains the focus but is then minimised, so it
    // ends up in the background until it is restored.
    Frame({Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(m_input.InBackground());
    Frame({Window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_FALSE(m_input.InBackground());
}

}  // namespace
