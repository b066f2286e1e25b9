#pragma once
#include <optional>
#include <string>

namespace Engine {

enum class Platform { Android, IPhone, LinuxDesktop, Headless };

/// Queries about the device the game runs on.
class Device {
public:
    /// The first preferred language code ("fr", "en", ...), empty when unknown.
    static std::string SystemLanguage();
    static bool SystemLanguageIsFrench() { return SystemLanguage() == "fr"; }
    static Platform CurrentPlatform();
    static void SetHeadless(bool headless);
    /// Makes CurrentPlatform answer `platform` (tests of platform-specific layouts).
    static void OverridePlatform(std::optional<Platform> platform);
    /// Opens a web address with the system's handler (headless: only logs it).
    static void OpenURL(const std::string& url);
    /// The platform's private per-app data folder.
    static std::string DefaultDataPath();
};

}  // namespace Engine
