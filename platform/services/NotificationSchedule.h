#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

/// The pending reminders and the number the next id is made from.
struct NotificationSchedule {
    /// The most a stored schedule gives back: far more than a game keeps pending (a phone's
    /// system holds 64), so a file grown past it by hand or by a fault cannot stall the start.
    static constexpr std::size_t MaxRequests = 64;

    std::vector<NotificationRequest> requests;
    std::uint64_t nextId = 1;
};

/// What the reader made of a stored schedule.
struct ScheduleReading {
    /// False when the text is no schedule at all; `schedule` is then empty.
    bool readable = true;
    NotificationSchedule schedule;
    /// Why each entry that could not be read was left out, one text per entry.
    std::vector<std::string> dropped;
};

/// Reads the text of "notifications.json", at most MaxRequests entries of it, in time linear in
/// its length; never throws, whatever the text.
ScheduleReading ReadNotificationSchedule(std::string_view text);
/// The text ReadNotificationSchedule reads back as `schedule`.
std::string WriteNotificationSchedule(const NotificationSchedule& schedule);

}  // namespace Engine
