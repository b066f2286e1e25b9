/*
 * Shows queued toasts one by one. The event handler only pushes to the queue; Update takes out at
 * most one toast per cooldown and hands it to Show, which sets the text and picks animation and
 * look by type. Toasts raised while the component is disabled are not queued, but those already
 * waiting stay.
 */
#include "progression/ToastNotificationController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/ToastNotificationManager.h"

namespace Zarvo {

void ToastNotificationController::OnEnable() {
    m_animator->StopPlayback();
    m_subscription = ToastNotificationManager::onToastNotification.Subscribe(
        [this](ToastNotification notification) { onToastNotification(std::move(notification)); });
}

void ToastNotificationController::OnDisable() {
    ToastNotificationManager::onToastNotification.Unsubscribe(m_subscription);
}

void ToastNotificationController::Update() {
    // Time also builds up while the queue is empty, so a toast after a quiet spell appears at the
    // next Update. Three raised together appear about 0, 3.5 and 7 seconds later.
    m_cooldown += Engine::Time::DeltaTime();
    if (m_cooldown < NOTIFICATION_COOLDOWN || m_toastNotificationQueue.empty()) return;
    // Set to 0 rather than reduced by the cooldown, or a long idle time would let several toasts
    // through in successive frames.
    m_cooldown = 0;
    // Moved out first, since pop destroys the front element.
    const ToastNotification notification = std::move(m_toastNotificationQueue.front());
    m_toastNotificationQueue.pop();
    Show(notification);
}

void ToastNotificationController::Show(const ToastNotification& _notification) {
    m_challengeNoticationContainer->SetActive(true);
    m_notificationText->SetText(_notification.m_text);
    switch (_notification.m_type) {
        case ToastNotificationType::ActiveChallenge:
            m_animator->Play("Anim_toast_from_bottom");
            SetLook(m_notificationBackground_Silver, m_notificationIcon_ActiveChallenge);
            break;
        case ToastNotificationType::ChallengeCompleted:
            m_animator->Play("Anim_toast_from_top");
            SetLook(m_notificationBackground_Silver, m_notificationIcon_ChallengeCompleted);
            break;
        case ToastNotificationType::LevelUp:
            m_animator->Play("Anim_toast_from_top");
            SetLook(m_notificationBackground_Gold, m_notificationIcon_LevelUp);
            break;
        case ToastNotificationType::Highscore:
            m_animator->Play("Anim_toast_from_top");
            SetLook(m_notificationBackground_Bronze, m_notificationIcon_Highscore);
            break;
        // A type not listed above keeps the background and icon of the previous toast.
        default: m_animator->Play("Anim_toast_from_top"); break;
    }
}

void ToastNotificationController::SetLook(const Engine::Sprite& background, const Engine::Sprite& icon) {
    m_notificationIconBackground->SetSprite(background);
    m_notificationIconImage->SetSprite(icon);
}

}  // namespace Zarvo
