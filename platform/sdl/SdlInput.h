#pragma once
#include <SDL.h>

#include <vector>

#include "platform/engine/Input.h"
#include "platform/sdl/Letterbox.h"

namespace Engine {

/// What the window itself was told during a frame's events.
struct WindowSignals {
    bool toggleFullscreen = false;  // F11
    bool texturesLost = false;      // the render device was reset
};

/// Turns SDL events into the frame's input: the primary mouse button, fingers with
/// small ids (lowest free first) and phases, the wheel, Escape (and the Android back
/// key), F11 and the close request; positions in game-view pixels. Mouse events that
/// SDL makes up from touches are dropped (the fingers already tell them), and so are
/// presses that begin on a letterbox bar.
class SdlInput {
public:
    /// Drains SDL's queue into the input of a new frame.
    InputFrame Poll(const Letterbox& view, WindowSignals& signals);
    /// Begins a new frame's input: ended fingers go, the others become stationary.
    void BeginFrame();
    void Handle(const SDL_Event& event, const Letterbox& view, WindowSignals& signals);
    /// The frame's input as gathered since BeginFrame.
    InputFrame Frame() const;

    /// Unfocused, minimised or sent to the background by the system.
    bool InBackground() const { return !m_focused || m_minimised || m_appBackground; }

private:
    struct Finger {
        SDL_FingerID sdlId;
        Touch touch;
        bool endPending = false;  // went up in the frame it went down: ends next frame
    };

    void HandleMouse(const SDL_Event& event, const Letterbox& view);
    void HandleFinger(const SDL_TouchFingerEvent& event, const Letterbox& view);
    void HandleKey(const SDL_KeyboardEvent& event, WindowSignals& signals);
    void HandleWindow(const SDL_WindowEvent& event);
    void CancelPointers();
    int FreeFingerId() const;

    InputFrame m_frame;
    bool m_mouseHeld = false;
    Vec2 m_mouse;
    std::vector<Finger> m_fingers;
    bool m_focused = true;
    bool m_minimised = false;
    bool m_appBackground = false;
};

}  // namespace Engine
