// The reminder schedule as a crash, a full disk or a hand edit may leave it: the reader never
// throws, and what it read writes and reads back unchanged, with nothing left out.
#include "FuzzSupport.h"
#include "platform/services/NotificationSchedule.h"

namespace {

using Engine::NotificationRequest;

bool Same(const NotificationRequest& a, const NotificationRequest& b) {
    return a.id == b.id && a.due == b.due && a.content.title == b.content.title && a.content.body == b.content.body &&
           a.content.categoryId == b.content.categoryId;
}

bool Same(const Engine::NotificationSchedule& a, const Engine::NotificationSchedule& b) {
    if (a.nextId != b.nextId || a.requests.size() != b.requests.size()) return false;
    for (std::size_t i = 0; i < a.requests.size(); ++i)
        if (!Same(a.requests[i], b.requests[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const Engine::ScheduleReading read = Engine::ReadNotificationSchedule(Fuzz::Text(data, size));
    if (!read.readable) {
        Fuzz::Require(read.schedule.requests.empty(), "a schedule that cannot be read starts empty");
        return 0;
    }
    const Engine::ScheduleReading again =
        Engine::ReadNotificationSchedule(Engine::WriteNotificationSchedule(read.schedule));
    Fuzz::Require(again.readable && again.dropped.empty() && Same(read.schedule, again.schedule),
                  "the schedule read from a file saves and reads back unchanged");
    return 0;
}
