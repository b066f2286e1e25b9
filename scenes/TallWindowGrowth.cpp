/*
 * Sets the element's height anew each frame from a fixed base, so repeated calls do not add up.
 */
#include "scenes/TallWindowGrowth.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/SafeArea.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

float TallWindowGrowth::ExtraHeight() {
    const Engine::SafeArea safe = Engine::SafeArea::Current();
    // Pixels become canvas units: (2400 - 1920) at a scale factor of 0.5 is 960.
    return (float(Engine::Screen::Height()) - safe.height) / Engine::Canvas::ScaleFactor();
}

void TallWindowGrowth::Grow() {
    if (auto* rect = GetGameObject()->GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta({rect->SizeDelta().x, m_baseHeight + ExtraHeight()});
}
