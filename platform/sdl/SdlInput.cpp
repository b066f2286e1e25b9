/*
 * Gathers window events into one input record per frame. BeginFrame must come first, then Handle
 * for each event, then Frame; Poll does all three. Presses, wheel steps and keys live in m_frame
 * and are wiped each frame, while the held button, mouse position, fingers and background flags
 * carry over. Leaving the foreground cancels whatever is pressed.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

namespace Engine {

InputFrame SdlInput::Poll(const Letterbox& view, WindowSignals& signals) {
    BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, view, signals);
    return Frame();
}

// Fingers reported as ended are removed before pending ends are turned into Ended; the other way
// round, those would vanish unreported. A tap that goes down and up within frame 1 shows as Began
// in frame 1, Ended in frame 2 and is gone in frame 3.
void SdlInput::BeginFrame() {
    m_frame = InputFrame{};
    std::erase_if(m_fingers, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : m_fingers) {
        f.touch.phase = f.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
        f.endPending = false;
    }
}

InputFrame SdlInput::Frame() const {
    InputFrame frame = m_frame;
    frame.mouseHeld = m_mouseHeld;
    frame.mousePosition = m_mouse;
    for (const Finger& f : m_fingers) frame.touches.push_back(f.touch);
    return frame;
}

void SdlInput::Handle(const SDL_Event& event, const Letterbox& view, WindowSignals& signals) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: return HandleMouse(event, view);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return HandleFinger(event.tfinger, view);
        case SDL_KEYDOWN: return HandleKey(event.key, signals);
        case SDL_WINDOWEVENT: return HandleWindow(event.window);
        case SDL_APP_WILLENTERBACKGROUND: m_appBackground = true; return CancelPointers();
        case SDL_APP_DIDENTERFOREGROUND: m_appBackground = false; return;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET: signals.texturesLost = true; return;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: m_frame.quitRequested = true; return;
        default: return;
    }
}

void SdlInput::HandleMouse(const SDL_Event& event, const Letterbox& view) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            m_mouse = view.FromWindow(float(event.motion.x), float(event.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
            const Vec2 at = view.FromWindow(float(b.x), float(b.y));
            // A release counts wherever it lands if its press was accepted, so a drag that
            // finishes on a bar still ends the hold.
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A press on a letterbox bar is not a tap on the game, nor its release.
            if (down ? !view.Contains(at) : !m_mouseHeld) return;
            m_mouse = at;
            (down ? m_frame.mouseDown : m_frame.mouseUp) = true;
            m_mouseHeld = down;
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            const float steps = event.wheel.preciseY;
            // A flipped wheel reports its steps negated, so -2 becomes 2 here. Several wheel
            // events in one frame add up.
            m_frame.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps;
            return;
        }
    }
}

// With ids 0 and 2 taken this gives 1. An ended finger keeps its id until the next BeginFrame, so
// a new touch in the same frame cannot be mistaken for it.
int SdlInput::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(m_fingers.begin(), m_fingers.end(), [id](const Finger& f) { return f.touch.fingerId == id; }))
            return id;
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& event, const Letterbox& view) {
    // SDL can also make touches up from the mouse; HandleMouse already covers those.
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    const Vec2 at = view.FromNormalized(event.x, event.y);
    // Fingers that have gone up are passed over, so a touch that reuses the same SDL id gets an
    // entry of its own.
    auto it = std::find_if(m_fingers.begin(), m_fingers.end(), [&event](const Finger& f) {
        return f.sdlId == event.fingerId && f.touch.phase != TouchPhase::Ended && !f.endPending;
    });
    if (event.type == SDL_FINGERDOWN) {
        if (it == m_fingers.end() && view.Contains(at))
            m_fingers.push_back({event.fingerId, {FreeFingerId(), at, TouchPhase::Began}});
        return;
    }
    // Fingers that went down on a bar were never added, so their later moves and releases stop
    // here, even over the view.
    if (it == m_fingers.end()) return;
    it->touch.position = at;
    if (event.type == SDL_FINGERMOTION) {
        // Began outlasts moves in the same frame, so the game still sees the touch start, though
        // at its latest position.
        if (it->touch.phase != TouchPhase::Began) it->touch.phase = TouchPhase::Moved;
    } else if (it->touch.phase == TouchPhase::Began) {
        it->endPending = true;
    } else {
        it->touch.phase = TouchPhase::Ended;
    }
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& event, WindowSignals& signals) {
    // Holding a key down sends repeats; only the first press counts.
    if (event.repeat) return;
    switch (event.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: m_frame.keysDown.push_back(Key::Escape); return;
        case SDLK_F11:
            m_frame.keysDown.push_back(Key::F11);
            signals.toggleFullscreen = true;
            return;
        default: return;
    }
}

// Focus and minimising are tracked separately, and either is enough for InBackground: a window
// restored without focus still counts as in the background.
void SdlInput::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: m_focused = true; return;
        case SDL_WINDOWEVENT_FOCUS_LOST: m_focused = false; return CancelPointers();
        case SDL_WINDOWEVENT_MINIMIZED: m_minimised = true; return CancelPointers();
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: m_minimised = false; return;
        default: return;
    }
}

// A press that began before the app left the foreground will not see its release.
void SdlInput::CancelPointers() {
    // No mouseUp is reported for the dropped press, and its late release is ignored because the
    // button no longer counts as held. Cancelled fingers stay in the list for this frame's report
    // and go at the next BeginFrame.
    m_mouseHeld = false;
    for (Finger& f : m_fingers) f.touch.phase = TouchPhase::Canceled;
}

}  // namespace Engine
