#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen; positions in screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, F11 };

/// What the backend saw during one frame.
struct InputFrame {
    bool mouseDown = false;  // primary button went down
    bool mouseHeld = false;
    bool mouseUp = false;
    Vec2 mousePosition;
    float wheel = 0;  // scroll steps, positive up
    std::vector<Touch> touches;
    std::vector<Key> keysDown;
    bool quitRequested = false;
};

/// The engine's input of the frame being run.
struct InputState {
    InputFrame frame;
    bool pointerConsumed = false;
};

/// The input of the current engine's frame, as game code reads it.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();
    static float MouseWheel();
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(Key key);

    static void BeginFrame(InputFrame frame);
    /// The user interface took this frame's pointer press; the world does not see it.
    static void ConsumePointerDown();
    static const InputFrame& Raw();
};

}  // namespace Engine
