/*
 * Scripted input collects in one pending frame, which Step swaps out and hands to the application.
 * Because the swap leaves a fresh InputFrame behind, later frames of the same call get no presses
 * or touches unless something scripts them in between.
 */
#include "platform/headless/HeadlessBackend.h"

#include <cmath>

#include "platform/engine/Application.h"

namespace Engine {

void HeadlessBackend::Click(Vec2 screenPoint) {
    m_next.mouseDown = true;
    m_next.mouseUp = true;
    m_next.mousePosition = screenPoint;
}

void HeadlessBackend::AddTouch(int fingerId, Vec2 screenPoint, TouchPhase phase) {
    m_next.touches.push_back({fingerId, screenPoint, phase});
}

void HeadlessBackend::PressKey(Key key) { m_next.keysDown.push_back(key); }

void HeadlessBackend::Wheel(float steps, Vec2 screenPoint) {
    m_next.wheel += steps;
    m_next.mousePosition = screenPoint;
}

void HeadlessBackend::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        InputFrame input;
        std::swap(input, m_next);
        if (i > 0 || (!input.mouseDown && input.touches.empty())) input.mousePosition = m_lastMouse;
        m_lastMouse = input.mousePosition;
        Application::Current().RunFrame(dt, std::move(input));
    }
}

// The small slack absorbs float error before rounding up: a quotient of 60.00001 still gives 60
// frames, while 60.5 gives 61.
void HeadlessBackend::StepSeconds(float seconds, float dt) { Step(int(std::ceil(seconds / dt - 1e-4)), dt); }

}  // namespace Engine
