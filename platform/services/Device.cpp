#include "platform/services/Device.h"

#include <SDL.h>

#include <cctype>

#include "platform/engine/Log.h"

namespace Engine {
namespace {
bool g_headless = false;
std::optional<Platform> g_override;
}

std::string Device::SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string language = locales[0].language ? locales[0].language : "";
    SDL_free(locales);
    for (char& c : language) c = char(std::tolower(static_cast<unsigned char>(c)));
    return language;
}

Platform Device::CurrentPlatform() {
    if (g_override) return *g_override;
    if (g_headless) return Platform::Headless;
    const std::string name = SDL_GetPlatform();
    if (name == "Android") return Platform::Android;
    if (name == "iOS") return Platform::IPhone;
    return Platform::LinuxDesktop;
}

void Device::SetHeadless(bool headless) { g_headless = headless; }

void Device::OverridePlatform(std::optional<Platform> platform) { g_override = platform; }

void Device::OpenURL(const std::string& url) {
    Log::Info("Opening URL: " + url);
    if (g_headless) return;
    if (SDL_OpenURL(url.c_str()) != 0) Log::Error(std::string("Cannot open URL: ") + SDL_GetError());
}

std::string Device::DefaultDataPath() {
    char* path = SDL_GetPrefPath("zarvo", "pelotrix");
    if (!path) return "./pelotrix-data";
    std::string result = path;
    SDL_free(path);
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

}  // namespace Engine
