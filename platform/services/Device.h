#pragma once
#include <memory>
#include <optional>
#include <string>

namespace Engine {

enum class Platform { Android, IPhone, LinuxDesktop, Headless };

/// What the system behind a backend answers. These plain answers, which the headless
/// backend keeps, know of no system; the SDL backend has SdlDevice.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    /// The first preferred language code, any case; empty when unknown.
    virtual std::string PreferredLanguage() { return ""; }
    virtual Platform NativePlatform() { return Platform::LinuxDesktop; }
    virtual void OpenURL(const std::string&) {}
    virtual std::string DataPath() { return "./pelotrix-data"; }
};

/// Queries about the device the game runs on.
class Device {
public:
    static void Install(std::unique_ptr<DeviceBackend> backend);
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
