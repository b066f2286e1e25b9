#pragma once
#include <vector>

#include "platform/engine/Input.h"

namespace Engine {

/// Runs the engine without window or sound: a clock stepped by the caller and
/// input scripted for the next frame.
class HeadlessBackend {
public:
    static constexpr float DefaultFrameTime() { return 1.0f / 60.0f; }

    /// A primary-button press at a screen point (pixels, origin bottom-left).
    void Click(Vec2 screenPoint);
    /// One finger for the next frame.
    void AddTouch(int fingerId, Vec2 screenPoint, TouchPhase phase);
    void PressKey(Key key);
    void Wheel(float steps, Vec2 screenPoint);

    /// Runs `frames` frames of `dt` seconds; scripted input goes to the first.
    void Step(int frames = 1, float dt = DefaultFrameTime());
    /// Runs frames until `seconds` of game time have passed.
    void StepSeconds(float seconds, float dt = DefaultFrameTime());

private:
    InputFrame m_next;
    Vec2 m_lastMouse;
};

}  // namespace Engine
