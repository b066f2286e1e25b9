/*
 * Answers the game's questions about the device through SDL calls, with a fallback where SDL gives
 * nothing.
 */
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

#include "platform/engine/Log.h"

namespace Engine {

std::string SdlDevice::PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    // Copied before the free, as the text belongs to SDL's list.
    std::string language = locales[0].language ? locales[0].language : "";
    SDL_free(locales);
    return language;
}

Platform SdlDevice::NativePlatform() {
    const std::string name = SDL_GetPlatform();
    if (name == "Android") return Platform::Android;
    if (name == "iOS") return Platform::IPhone;
    // Every other system, Windows and macOS included, counts as the Linux desktop.
    return Platform::LinuxDesktop;
}

void SdlDevice::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Error(std::string("Cannot open URL: ") + SDL_GetError());
}

std::string SdlDevice::DataPath() {
    char* path = SDL_GetPrefPath("zarvo", "pelotrix");
    // Without a folder from SDL, the base class chooses.
    if (!path) return DeviceBackend::DataPath();
    std::string result = path;
    SDL_free(path);
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

}  // namespace Engine
