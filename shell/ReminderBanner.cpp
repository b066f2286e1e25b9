/*
 * Puts each delivered local notification on a banner while the component is enabled, and takes it
 * down again with a timed call.
 */
#include "shell/ReminderBanner.h"

#include "framework/TimedCallNames.h"
#include "platform/engine/GameObject.h"

using Engine::LocalNotifications;

void ReminderBanner::Awake() {
    if (m_banner) m_banner->SetActive(false);
}

void ReminderBanner::OnEnable() {
    m_token = LocalNotifications::Service().OnDelivered().Subscribe(
        [this](const Engine::NotificationRequest& r) { Show(r); });
}

void ReminderBanner::OnDisable() { LocalNotifications::Service().OnDelivered().Unsubscribe(m_token); }

void ReminderBanner::Show(const Engine::NotificationRequest& request) {
    if (!m_banner) return;
    if (m_titleText) m_titleText->SetText(request.content.title);
    if (m_bodyText) m_bodyText->SetText(request.content.body);
    m_banner->SetActive(true);
    // Drops the hide call left by an earlier reminder. Otherwise one arriving 3 seconds after
    // another would vanish after 1 second instead of 4.
    CancelInvoke(TimedCallNames::HideBanner);
    Invoke(&ReminderBanner::HideBanner, TimedCallNames::HideBanner, DISPLAY_SECONDS);
}

void ReminderBanner::HideBanner() {
    if (m_banner) m_banner->SetActive(false);
}
