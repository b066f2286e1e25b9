#include "platform/ui/Canvas.h"

#include "platform/render/SafeArea.h"

namespace Engine {

// The canvas fills the 9:16 safe area, so one factor fits both axes.
float Canvas::ScaleFactor() { return SafeArea::Current().height / ReferenceHeight(); }

}  // namespace Engine
