/*
 * Answers from the DeviceState of the current Runtime, so nothing is stored here and a change of
 * Runtime changes the answers. In headless mode URLs are only logged and vibrations only recorded,
 * while the language and the data path still come from the backend.
 */
#include "platform/services/Device.h"

#include <cctype>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Engine {
namespace {
DeviceState& State() { return Runtime::Current().Device(); }
}  // namespace

void Device::Install(std::unique_ptr<DeviceBackend> backend) {
    State().backend = std::move(backend);
    State().vibrations.clear();
}

std::string Device::SystemLanguage() {
    std::string language = State().backend->PreferredLanguage();
    // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
    for (char& c : language) c = char(std::tolower(static_cast<unsigned char>(c)));
    return language;
}

Platform Device::CurrentPlatform() {
    const DeviceState& state = State();
    // Checked before headless, so a headless run can still answer Android, say.
    if (state.override) return *state.override;
    if (state.headless) return Platform::Headless;
    return state.backend->NativePlatform();
}

void Device::SetHeadless(bool headless) { State().headless = headless; }

void Device::OverridePlatform(std::optional<Platform> platform) { State().override = platform; }

void Device::OpenURL(const std::string& url) {
    Log::Info("Opening URL: " + url);
    if (State().headless) return;
    State().backend->OpenURL(url);
}

std::string Device::DefaultDataPath() { return State().backend->DataPath(); }

void Device::Vibrate(const std::vector<int>& pattern) {
    DeviceState& state = State();
    if (!state.headless) {
        state.backend->Vibrate(pattern);
        return;
    }
    // With 64 patterns held, the oldest goes before the new one is added.
    if (state.vibrations.size() == MaxRecordedVibrations) state.vibrations.erase(state.vibrations.begin());
    state.vibrations.push_back(pattern);
}

const std::vector<std::vector<int>>& Device::RecordedVibrations() { return State().vibrations; }

}  // namespace Engine
