#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/Button.h"

/// Made inside a layout: a canvas over the whole screen with a 400 x 200 button at its
/// centre, so a click at the screen's middle (270, 480) lands on it and one in a corner
/// does not.
Engine::Button* MakeButtonOnCanvas();

/// Counts the presses the world sees: those no element of the interface took.
class WorldPresses : public Engine::Component {
public:
    int count = 0;
    void Update() override;
};
