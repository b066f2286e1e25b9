/*
 * Keeps the pending reminders in memory and mirrors them to a file. Schedule and Cancel only alter
 * the list and set m_changed; Flush does the writing and clears the flag once a write succeeds.
 * Run takes out what is due, flushes, and then raises the delivery event. Load replaces the whole
 * state from the file, so it belongs before any scheduling that should last.
 */
#include "platform/services/Notifications.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/services/Files.h"

namespace Engine {

LocalNotifications& LocalNotifications::Service() { return Runtime::Current().Notifications(); }

std::string LocalNotifications::FilePath() const { return Files::DataPath() + "/notifications.json"; }

void LocalNotifications::GetPendingNotificationRequests(
    const std::function<void(const std::vector<NotificationRequest>&)>& callback) {
    // The copy lets the callback schedule or cancel without disturbing the list it is walking
    // through.
    const std::vector<NotificationRequest> snapshot = m_pending;
    callback(snapshot);
}

// The counter only grows, but a hand-edited file may hold ids it has not reached yet.
std::string LocalNotifications::NewId() {
    // With m_nextId at 3 and "reminder-3" already pending, the loop answers "reminder-4" and
    // leaves the counter at 5.
    for (;;) {
        std::string id = "reminder-" + std::to_string(m_nextId++);
        if (std::none_of(m_pending.begin(), m_pending.end(),
                         [&id](const NotificationRequest& r) { return r.id == id; }))
            return id;
    }
}

// A zero or negative delay makes the reminder due at the next Run.
std::string LocalNotifications::Schedule(const NotificationContent& content, std::chrono::seconds delay) {
    NotificationRequest request{NewId(), content, Clock::UtcNow() + delay};
    m_pending.push_back(request);
    m_changed = true;
    return request.id;
}

void LocalNotifications::Cancel(const std::string& id) {
    // An unknown id removes nothing and causes no write.
    if (std::erase_if(m_pending, [&id](const NotificationRequest& r) { return r.id == id; })) m_changed = true;
}

void LocalNotifications::Load() {
    m_pending.clear();
    m_nextId = 1;
    m_changed = false;
    m_writeFailed = false;
    const auto text = Files::ReadText(FilePath());
    // No file is a normal first start: the schedule stays empty and ids begin at 1.
    if (!text) return;
    ScheduleReading reading = ReadNotificationSchedule(*text);
    if (!reading.readable) return KeepAside("Notification schedule unreadable, starting empty");
    LogDropped(reading.dropped);
    m_pending = std::move(reading.schedule.requests);
    m_nextId = reading.schedule.nextId;
    if (reading.dropped.empty()) return;
    // The file is rewritten without the dropped entries; the original stays beside it.
    KeepAside("Notification schedule partly unreadable");
    // Makes the next Flush write the shortened list even if nothing else changes.
    m_changed = true;
}

// A file of many bad entries would bury the log: the first few are named, the rest counted.
void LocalNotifications::LogDropped(const std::vector<std::string>& dropped) {
    // Twelve dropped entries give five named lines and one that counts the other 7.
    constexpr std::size_t named = 5;
    for (std::size_t i = 0; i < dropped.size() && i < named; ++i)
        Log::Warning("Notification schedule: dropped " + dropped[i]);
    if (dropped.size() > named)
        Log::Warning("Notification schedule: dropped " + std::to_string(dropped.size() - named) + " more entries");
}

void LocalNotifications::KeepAside(const std::string& why) {
    if (const auto aside = Files::MoveAside(FilePath())) Log::Error(why + "; the file is kept as " + *aside);
    else Log::Error(why + "; the file cannot be moved aside: " + FilePath());
}

void LocalNotifications::Flush() {
    if (!m_changed) return;
    // Only the step from working to failing is logged; after a successful write, a new failure is
    // reported again.
    const bool failedBefore = m_writeFailed;
    m_writeFailed = !Files::WriteTextAtomic(FilePath(), WriteNotificationSchedule({m_pending, m_nextId}));
    // A failed write is tried again next frame, but said once.
    m_changed = m_writeFailed;
    if (m_writeFailed && !failedBefore) Log::Error("Cannot save the notification schedule: " + FilePath());
}

void LocalNotifications::Run() {
    // One reading of the clock serves both passes, so exactly the requests copied to `due` are
    // erased.
    const Clock::TimePoint now = Clock::UtcNow();
    std::vector<NotificationRequest> due;
    for (const NotificationRequest& r : m_pending)
        if (r.due <= now) due.push_back(r);
    if (!due.empty()) {
        std::erase_if(m_pending, [now](const NotificationRequest& r) { return r.due <= now; });
        m_changed = true;
    }
    // Written before the handlers run, so once the write succeeds, a crash in a handler does not
    // deliver the same reminders again after a restart.
    Flush();
    // Handlers may schedule or cancel, as the loop walks a local copy. Cancelling another reminder
    // of this batch no longer stops its delivery.
    for (const NotificationRequest& r : due) {
        Log::Info("Reminder due: " + r.content.title);
        m_onDelivered.Raise(r);
    }
}

}  // namespace Engine
