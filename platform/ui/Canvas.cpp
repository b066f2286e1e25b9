#include "platform/ui/Canvas.h"

#include "platform/engine/Screen.h"

namespace Engine {

// The game view is letterboxed to 9:16, so one factor fits both axes.
float Canvas::ScaleFactor() { return float(Screen::Height()) / ReferenceHeight(); }

}  // namespace Engine
