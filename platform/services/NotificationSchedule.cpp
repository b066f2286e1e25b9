/*
 * Turns the stored JSON text into a NotificationSchedule and back. Reading has two levels of
 * failure: a document of the wrong shape makes the whole reading unreadable, while a bad entry is
 * only left out, with its reason added to `dropped`. ReadRequest checks one entry through ReadDue
 * and ReadText; the checks that need the other entries, for duplicates and the limit, stay in
 * ReadNotificationSchedule. Due times are stored as whole seconds since the clock's epoch.
 */
#include "platform/services/NotificationSchedule.h"

#include <optional>
#include <unordered_set>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

using Json = nlohmann::json;
using std::chrono::seconds;

// The cast cuts off fractions, so a reminder due at 10.7 s is stored and read back as 10 s.
long long ToSeconds(Clock::TimePoint t) { return std::chrono::duration_cast<seconds>(t.time_since_epoch()).count(); }

// A due time the clock cannot hold would wrap into the past and fire at once.
std::optional<Clock::TimePoint> ReadDue(const Json& due) {
    static const long long latest = ToSeconds(Clock::TimePoint::max());
    static const long long earliest = ToSeconds(Clock::TimePoint::min());
    // An unsigned value above the long long range would turn negative in the get below, so it is
    // compared while still unsigned. Fractional numbers and other types are refused.
    if (due.is_number_unsigned()) {
        if (due.get<std::uint64_t>() > std::uint64_t(latest)) return std::nullopt;
    } else if (!due.is_number_integer()) {
        return std::nullopt;
    }
    const long long s = due.get<long long>();
    if (s > latest || s < earliest) return std::nullopt;
    return Clock::TimePoint(std::chrono::duration_cast<Clock::TimePoint::duration>(seconds(s)));
}

// A text field may be missing (empty), but not of another type.
bool ReadText(const Json& item, const char* key, std::string& out) {
    const auto it = item.find(key);
    // A missing key leaves `out` as it was, which is empty for a fresh request.
    if (it == item.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Empty when the entry was read, otherwise why not.
std::string ReadRequest(const Json& item, NotificationRequest& out) {
    if (!item.is_object()) return "an entry that is no object";
    const auto id = item.find("id");
    if (id == item.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) return "an entry without id";
    // The id is read first so that the later messages can name the entry. On failure `out` may be
    // half filled, and the caller must discard it.
    out.id = id->get<std::string>();
    const auto due = item.find("due");
    if (due == item.end()) return "entry " + out.id + " without a due time";
    const std::optional<Clock::TimePoint> when = ReadDue(*due);
    if (!when) return "entry " + out.id + " with a due time the clock cannot hold";
    out.due = *when;
    if (!ReadText(item, "title", out.content.title) || !ReadText(item, "body", out.content.body) ||
        !ReadText(item, "category", out.content.categoryId))
        return "entry " + out.id + " with a text that is no string";
    return {};
}

}  // namespace

ScheduleReading ReadNotificationSchedule(std::string_view text) {
    ScheduleReading reading;
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so fails the check below.
    const Json doc = Json::parse(text, nullptr, false);
    const auto requests = doc.is_object() ? doc.find("requests") : doc.end();
    const auto nextId = doc.is_object() ? doc.find("nextId") : doc.end();
    // The object test must stay first: for anything else both iterators are mere placeholders. A
    // missing nextId is accepted and leaves the default of 1, but a negative or fractional one
    // rejects the whole text.
    if (!doc.is_object() || requests == doc.end() || !requests->is_array() ||
        (nextId != doc.end() && !nextId->is_number_unsigned())) {
        reading.readable = false;
        return reading;
    }
    if (nextId != doc.end()) reading.schedule.nextId = nextId->get<std::uint64_t>();
    std::unordered_set<std::string> ids;
    for (const Json& item : *requests) {
        NotificationRequest request;
        std::string problem = ReadRequest(item, request);
        if (problem.empty() && ids.count(request.id)) problem = "a second entry " + request.id;
        // `ids` holds accepted entries only, so bad ones use up no place: 3 bad entries followed
        // by 64 good ones keep all 64.
        if (problem.empty() && ids.size() == NotificationSchedule::MaxRequests)
            problem = "entry " + request.id + ", past the " + std::to_string(NotificationSchedule::MaxRequests) +
                      " a schedule holds";
        if (!problem.empty()) {
            reading.dropped.push_back(std::move(problem));
            continue;
        }
        // The id must be copied into the set before the move below empties the request.
        ids.insert(request.id);
        reading.schedule.requests.push_back(std::move(request));
    }
    return reading;
}

std::string WriteNotificationSchedule(const NotificationSchedule& schedule) {
    // Made an array explicitly, since a default Json value is null and an empty schedule would
    // then be written as something the reader refuses.
    Json requests = Json::array();
    for (const NotificationRequest& r : schedule.requests)
        requests.push_back({{"id", r.id},
                            {"due", ToSeconds(r.due)},
                            {"title", r.content.title},
                            {"body", r.content.body},
                            {"category", r.content.categoryId}});
    const Json doc = {{"nextId", schedule.nextId}, {"requests", requests}};
    // Invalid UTF-8 in a text becomes U+FFFD rather than an exception.
    return doc.dump(1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Engine
