#pragma once
#include "platform/engine/Component.h"
#include "platform/services/Notifications.h"
#include "platform/ui/Text.h"

/// Shows a come-back reminder that fell due while the game runs (or before it started)
/// as a banner for a few seconds: the desktop's stand-in for a phone notification.
class ReminderBanner : public Engine::Component {
public:
    static constexpr float DISPLAY_SECONDS = 4;

    Engine::GameObject* m_banner = nullptr;
    Engine::Text* m_titleText = nullptr;
    Engine::Text* m_bodyText = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const Engine::NotificationRequest& request);
    void HideBanner();
    std::uint64_t m_token = 0;
};
