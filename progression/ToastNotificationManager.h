#pragma once
#include "framework/Singleton.h"
#include "platform/engine/Event.h"
#include "progression/ToastNotification.h"

namespace Zarvo {

/// The broadcast point of toasts. It keeps nothing: a toast nobody listens to is dropped.
class ToastNotificationManager : public Singleton<ToastNotificationManager> {
public:
    static inline Engine::Event<ToastNotification> onToastNotification;

    void AddNotification(ToastNotification _notification) { RaiseOnToastNotification(std::move(_notification)); }
    static void RaiseOnToastNotification(ToastNotification _notification) {
        if (onToastNotification.HasSubscribers()) onToastNotification.Raise(std::move(_notification));
    }
};

}  // namespace Zarvo
