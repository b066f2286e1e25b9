// The browser's vibration: the phone's motor, where the browser offers it.
#include <emscripten.h>

#include "platform/sdl/SdlDevice.h"

namespace Engine {
namespace {

// clang-format off
EM_JS(void, VibratePhone, (const int* pattern, int count), {
    if (!navigator.vibrate) return;
    const first = pattern >> 2;
    try {
        navigator.vibrate(Array.from(HEAP32.subarray(first, first + count)));
    } catch (e) {
        console.warn("Vibration refused: " + e);
    }
});
// clang-format on

}  // namespace

void SdlDevice::Vibrate(const std::vector<int>& pattern) { VibratePhone(pattern.data(), int(pattern.size())); }

}  // namespace Engine
