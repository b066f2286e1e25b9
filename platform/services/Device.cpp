#include "platform/services/Device.h"

#include <cctype>
#include <utility>

#include "platform/engine/Log.h"

namespace Engine {
namespace {
bool g_headless = false;
std::optional<Platform> g_override;

std::vector<std::vector<int>> g_vibrations;

std::unique_ptr<DeviceBackend>& Installed() {
    static std::unique_ptr<DeviceBackend> backend = std::make_unique<DeviceBackend>();
    return backend;
}
}  // namespace

void Device::Install(std::unique_ptr<DeviceBackend> backend) {
    Installed() = std::move(backend);
    g_vibrations.clear();
}

std::string Device::SystemLanguage() {
    std::string language = Installed()->PreferredLanguage();
    for (char& c : language) c = char(std::tolower(static_cast<unsigned char>(c)));
    return language;
}

Platform Device::CurrentPlatform() {
    if (g_override) return *g_override;
    if (g_headless) return Platform::Headless;
    return Installed()->NativePlatform();
}

void Device::SetHeadless(bool headless) { g_headless = headless; }

void Device::OverridePlatform(std::optional<Platform> platform) { g_override = platform; }

void Device::OpenURL(const std::string& url) {
    Log::Info("Opening URL: " + url);
    if (g_headless) return;
    Installed()->OpenURL(url);
}

std::string Device::DefaultDataPath() { return Installed()->DataPath(); }

void Device::Vibrate(const std::vector<int>& pattern) {
    if (!g_headless) {
        Installed()->Vibrate(pattern);
        return;
    }
    if (g_vibrations.size() == MaxRecordedVibrations) g_vibrations.erase(g_vibrations.begin());
    g_vibrations.push_back(pattern);
}

const std::vector<std::vector<int>>& Device::RecordedVibrations() { return g_vibrations; }

}  // namespace Engine
