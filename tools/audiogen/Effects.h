// The sound effects, each a one-shot that starts and ends in silence.
#pragma once

#include "Dsp.h"

namespace audiogen {

Buffer SuccessSound();   // bright rising chime
Buffer KickSound();      // a boot striking the ball, over the chime it cuts off
Buffer ClickSound();     // a button's short tick
Buffer GameOverSound();  // a sagging "wah wah wah waaah"

}  // namespace audiogen
