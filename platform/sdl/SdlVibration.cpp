// The desktop's vibration: the rumble of the first connected game controller.
#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlDevice.h"

namespace Engine {
namespace {

constexpr Uint16 kStrength = 0xC000;

struct Pulse {
    SDL_JoystickID controller;
    Uint32 milliseconds;
};

// The pulses after the first come from SDL's timer thread; SDL locks its controllers itself.
Uint32 PlayPulse(Uint32, void* data) {
    const std::unique_ptr<Pulse> pulse(static_cast<Pulse*>(data));
    if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(pulse->controller))
        SDL_GameControllerRumble(controller, kStrength, kStrength, pulse->milliseconds);
    return 0;
}

// The controller stays open while it is attached; otherwise the next one is looked for.
SDL_GameController* Controller() {
    static bool initialised = false;
    static SDL_GameController* controller = nullptr;
    if (!initialised) {
        initialised = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Info(std::string("No game controllers to rumble: ") + SDL_GetError());
    }
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    return controller;
}

}  // namespace

void SdlDevice::Vibrate(const std::vector<int>& pattern) {
    SDL_GameController* controller = Controller();
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Uint32 at = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const Uint32 milliseconds = Uint32(std::max(pattern[i], 0));
        const bool on = i % 2 == 0 && milliseconds > 0;
        if (on && at == 0) SDL_GameControllerRumble(controller, kStrength, kStrength, milliseconds);
        if (on && at > 0) {
            auto* pulse = new Pulse{id, milliseconds};
            if (SDL_AddTimer(at, PlayPulse, pulse) == 0) delete pulse;
        }
        at += milliseconds;
    }
}

}  // namespace Engine
