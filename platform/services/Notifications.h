#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Event.h"
#include "platform/engine/Time.h"

namespace Engine {

struct NotificationContent {
    std::string title;
    std::string body;
    std::string categoryId;
};

struct NotificationRequest {
    std::string id;
    NotificationContent content;
    Clock::TimePoint due;
};

/// Local notifications, kept in the data folder ("notifications.json") so they survive
/// restarts. A reminder whose time has come while the game runs, or before it next
/// starts, is delivered through OnDelivered and leaves the schedule.
class LocalNotifications : public System {
public:
    static LocalNotifications& Service();

    /// Hands `callback` the requests pending now, before anything scheduled later.
    void GetPendingNotificationRequests(const std::function<void(const std::vector<NotificationRequest>&)>& callback);
    const std::vector<NotificationRequest>& Pending() const { return m_pending; }
    /// Schedules a notification `delay` from now; answers its id.
    std::string Schedule(const NotificationContent& content, std::chrono::seconds delay);
    void Cancel(const std::string& id);

    Event<const NotificationRequest&>& OnDelivered() { return m_onDelivered; }

    /// Reads the schedule of the current data folder (at start-up).
    void Load();
    void OnEndFrame() override;

private:
    void Save() const;
    std::string FilePath() const;

    std::vector<NotificationRequest> m_pending;
    int m_nextId = 1;
    Event<const NotificationRequest&> m_onDelivered;
};

}  // namespace Engine
