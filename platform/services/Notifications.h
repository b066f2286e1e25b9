#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Event.h"
#include "platform/services/NotificationSchedule.h"

namespace Engine {

/// Local notifications, kept in the data folder ("notifications.json") so they survive
/// restarts. A reminder whose time has come while the game runs, or before it next
/// starts, is delivered through OnDelivered and leaves the schedule. The file is
/// rewritten once at the end of a frame that changed the schedule, not per call.
class LocalNotifications : public System {
public:
    /// The current engine's.
    static LocalNotifications& Service();

    /// Hands `callback` the requests pending now, before anything scheduled later.
    void GetPendingNotificationRequests(const std::function<void(const std::vector<NotificationRequest>&)>& callback);
    const std::vector<NotificationRequest>& Pending() const { return m_pending; }
    /// Schedules a notification `delay` from now; answers its id.
    std::string Schedule(const NotificationContent& content, std::chrono::seconds delay);
    void Cancel(const std::string& id);

    Event<const NotificationRequest&>& OnDelivered() { return m_onDelivered; }

    /// Reads the schedule of the current data folder (at start-up), dropping changes not
    /// yet written. A file it cannot read is moved aside and the schedule starts empty.
    void Load();
    /// Writes the schedule if it changed since the last write; the end of every frame does.
    void Flush();
    /// Delivers the reminders due and writes the schedule if it changed.
    void Run() override;

private:
    std::string NewId();
    std::string FilePath() const;
    void KeepAside(const std::string& why);
    static void LogDropped(const std::vector<std::string>& dropped);

    std::vector<NotificationRequest> m_pending;
    std::uint64_t m_nextId = 1;
    bool m_changed = false;
    bool m_writeFailed = false;
    Event<const NotificationRequest&> m_onDelivered;
};

}  // namespace Engine
