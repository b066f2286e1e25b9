/*
 * Holds one frame of input and answers game code from it. BeginFrame replaces the frame and clears
 * the consumed mark, so ConsumePointerDown has to come after it and before the world reads the
 * press.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace Engine {

// Other buttons answer false. Held and up ignore the consumed mark.
bool Input::GetMouseButtonDown(int button) { return button == 0 && s_frame.mouseDown && !s_pointerConsumed; }
bool Input::GetMouseButton(int button) { return button == 0 && s_frame.mouseHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && s_frame.mouseUp; }
Vec2 Input::MousePosition() { return s_frame.mousePosition; }
float Input::MouseWheel() { return s_frame.wheel; }
int Input::TouchCount() { return int(s_frame.touches.size()); }

Touch Input::GetTouch(int index) {
    // A copy, so Raw keeps the original phase. An index out of range, negative included, makes
    // at() throw.
    Touch t = s_frame.touches.at(std::size_t(index));
    // A press the interface took is no new touch for the world.
    if (s_pointerConsumed && t.phase == TouchPhase::Began) t.phase = TouchPhase::Stationary;
    return t;
}

bool Input::GetKeyDown(Key key) {
    return std::find(s_frame.keysDown.begin(), s_frame.keysDown.end(), key) != s_frame.keysDown.end();
}

void Input::BeginFrame(InputFrame frame) {
    s_frame = std::move(frame);
    s_pointerConsumed = false;
}

void Input::ConsumePointerDown() { s_pointerConsumed = true; }
const InputFrame& Input::Raw() { return s_frame; }

}  // namespace Engine
