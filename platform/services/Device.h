#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    /// Milliseconds of vibration, pause, vibration, ...
    virtual void Vibrate(const std::vector<int>&) {}
};

/// What the current engine knows of its device: Device reads and changes it.
struct DeviceState {
    std::unique_ptr<DeviceBackend> backend = std::make_unique<DeviceBackend>();
    bool headless = false;
    std::optional<Platform> override;
    std::vector<std::vector<int>> vibrations;  // of headless runs, oldest first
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
    /// A touch felt in the hand: the phone vibrates, or a game controller rumbles, for
    /// `pattern` (milliseconds on, off, on, ...). Headless, the pattern is only recorded.
    static void Vibrate(const std::vector<int>& pattern);
    /// The patterns of headless runs since the backend was installed, oldest first
    /// (the latest MaxRecordedVibrations).
    static const std::vector<std::vector<int>>& RecordedVibrations();
    static constexpr std::size_t MaxRecordedVibrations = 64;
};

}  // namespace Engine
