/*
 * Declares the queue, timer and scene references used to show toasts in order of arrival. The
 * handler fills the queue, Update empties it, and Show with SetLook changes the widgets.
 * `m_animator` must be set before OnEnable runs, the other pointers before the first toast is
 * shown.
 */
#pragma once
#include <queue>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/services/Resources.h"
#include "progression/ToastNotification.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Zarvo {

/// Shows the toasts it hears one at a time, at most one every NOTIFICATION_COOLDOWN
/// seconds. The animation states slide each toast in and out again.
class ToastNotificationController : public Engine::Component {
public:
    static constexpr float NOTIFICATION_COOLDOWN = 3.5f;

    Engine::GameObject* m_challengeNoticationContainer = nullptr;
    Engine::Text* m_notificationText = nullptr;
    Engine::Image* m_notificationIconBackground = nullptr;
    Engine::Image* m_notificationIconImage = nullptr;
    Engine::Animator* m_animator = nullptr;
    // Gold goes with level-ups, silver with both challenge types, bronze with high scores.
    Engine::Sprite m_notificationBackground_Gold;
    Engine::Sprite m_notificationBackground_Silver;
    Engine::Sprite m_notificationBackground_Bronze;
    Engine::Sprite m_notificationIcon_ActiveChallenge;
    Engine::Sprite m_notificationIcon_ChallengeCompleted;
    Engine::Sprite m_notificationIcon_LevelUp;
    Engine::Sprite m_notificationIcon_Highscore;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void onToastNotification(ToastNotification _notification) {
        // Showing is left to Update, so a burst of events cannot overwrite a toast on display.
        m_toastNotificationQueue.push(std::move(_notification));
    }

private:
    void Show(const ToastNotification& _notification);
    void SetLook(const Engine::Sprite& background, const Engine::Sprite& icon);

    std::queue<ToastNotification> m_toastNotificationQueue;
    // Starts at the full cooldown, so the first toast does not wait.
    float m_cooldown = NOTIFICATION_COOLDOWN;
    Engine::Event<ToastNotification>::Token m_subscription = 0;
};

}  // namespace Zarvo
