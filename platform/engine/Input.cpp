/*
 * Answers the game's questions about mouse, touches and keys from one snapshot held by the current
 * Runtime. BeginFrame replaces the snapshot, ConsumePointerDown may then mark its press as taken,
 * and queries made after that hide the press.
 */
#include "platform/engine/Input.h"

#include <algorithm>

#include "platform/engine/Runtime.h"

namespace Engine {
namespace {
InputState& State() { return Runtime::Current().FrameInput(); }
const InputFrame& Frame() { return State().frame; }
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && Frame().mouseDown && !State().pointerConsumed; }
bool Input::GetMouseButton(int button) { return button == 0 && Frame().mouseHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Frame().mouseUp; }
Vec2 Input::MousePosition() { return Frame().mousePosition; }
float Input::MouseWheel() { return Frame().wheel; }
int Input::TouchCount() { return int(Frame().touches.size()); }

Touch Input::GetTouch(int index) {
    // A negative index becomes a huge std::size_t, so at() throws std::out_of_range for it just as
    // for one past the end.
    Touch t = Frame().touches.at(std::size_t(index));
    // A press the interface took is no new touch for the world.
    if (State().pointerConsumed && t.phase == TouchPhase::Began) t.phase = TouchPhase::Stationary;
    return t;
}

bool Input::GetKeyDown(Key key) {
    const std::vector<Key>& keys = Frame().keysDown;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Also clears pointerConsumed, so a press taken in one frame hides nothing in the next.
void Input::BeginFrame(InputFrame frame) { State() = {std::move(frame), false}; }

void Input::ConsumePointerDown() { State().pointerConsumed = true; }
const InputFrame& Input::Raw() { return Frame(); }

}  // namespace Engine
