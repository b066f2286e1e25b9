#pragma once
#include "platform/services/Device.h"

namespace Engine {

/// The device as SDL sees it: preferred locales, platform, URL handler, per-app folder,
/// vibration (a connected game controller's rumble; the phone's motor in the browser).
/// Needs no SDL_Init, so headless runs of the game keep it too.
class SdlDevice : public DeviceBackend {
public:
    std::string PreferredLanguage() override;
    Platform NativePlatform() override;
    void OpenURL(const std::string& url) override;
    std::string DataPath() override;
    void Vibrate(const std::vector<int>& pattern) override;
};

}  // namespace Engine
