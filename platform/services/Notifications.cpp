#include "platform/services/Notifications.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/Files.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

long long ToSeconds(Clock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

bool ReadRequest(const Json& item, NotificationRequest& out) {
    if (!item.is_object() || !item.value("id", Json()).is_string() || !item.value("due", Json()).is_number_integer())
        return false;
    out.id = item["id"];
    out.due = Clock::TimePoint(std::chrono::seconds(item["due"].get<long long>()));
    out.content.title = item.value("title", "");
    out.content.body = item.value("body", "");
    out.content.categoryId = item.value("category", "");
    return true;
}

}  // namespace

LocalNotifications& LocalNotifications::Service() {
    static LocalNotifications service;
    return service;
}

std::string LocalNotifications::FilePath() const { return Files::DataPath() + "/notifications.json"; }

void LocalNotifications::GetPendingNotificationRequests(
    const std::function<void(const std::vector<NotificationRequest>&)>& callback) {
    const std::vector<NotificationRequest> snapshot = m_pending;
    callback(snapshot);
}

std::string LocalNotifications::Schedule(const NotificationContent& content, std::chrono::seconds delay) {
    NotificationRequest request{"reminder-" + std::to_string(m_nextId++), content, Clock::UtcNow() + delay};
    m_pending.push_back(request);
    Save();
    return request.id;
}

void LocalNotifications::Cancel(const std::string& id) {
    if (std::erase_if(m_pending, [&id](const NotificationRequest& r) { return r.id == id; })) Save();
}

void LocalNotifications::Load() {
    m_pending.clear();
    m_nextId = 1;
    const auto text = Files::ReadText(FilePath());
    if (!text) return;
    const Json doc = Json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.value("requests", Json()).is_array()) {
        Log::Error("Notification schedule unreadable, starting empty: " + FilePath());
        return;
    }
    m_nextId = std::max(1, doc.value("nextId", 1));
    for (const Json& item : doc["requests"]) {
        NotificationRequest r;
        if (ReadRequest(item, r)) m_pending.push_back(r);
        else Log::Warning("Notification schedule: skipped a malformed entry");
    }
}

void LocalNotifications::Save() const {
    Json requests = Json::array();
    for (const NotificationRequest& r : m_pending)
        requests.push_back({{"id", r.id}, {"due", ToSeconds(r.due)}, {"title", r.content.title},
                            {"body", r.content.body}, {"category", r.content.categoryId}});
    const Json doc = {{"nextId", m_nextId}, {"requests", requests}};
    if (!Files::WriteTextAtomic(FilePath(), doc.dump(1)))
        Log::Error("Cannot save the notification schedule: " + FilePath());
}

void LocalNotifications::OnEndFrame() {
    if (m_pending.empty()) return;
    const Clock::TimePoint now = Clock::UtcNow();
    std::vector<NotificationRequest> due;
    for (const NotificationRequest& r : m_pending)
        if (r.due <= now) due.push_back(r);
    if (due.empty()) return;
    std::erase_if(m_pending, [now](const NotificationRequest& r) { return r.due <= now; });
    Save();
    for (const NotificationRequest& r : due) {
        Log::Info("Reminder due: " + r.content.title);
        m_onDelivered.Raise(r);
    }
}

}  // namespace Engine
