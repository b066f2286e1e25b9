/*
 * Keeps a date-time in the preferences as text, through a cached PersistentString. Set writes with
 * Format; Get runs the text through Parse and falls back to the construction time, with a warning,
 * when that fails. Fractions of a second are lost on the way.
 */
#include "framework/PersistentDateTime.h"

#include <chrono>
#include <cstdio>

#include "platform/engine/Log.h"

namespace Zarvo {

using namespace std::chrono;

// The default text is formatted from m_constructedAt, so that member must stay declared first:
// members are initialised in declaration order.
PersistentDateTime::PersistentDateTime(std::string _key)
    : m_constructedAt(time_point_cast<seconds>(Engine::Clock::UtcNow())),
      m_dateTimeAsString(std::move(_key), Format(m_constructedAt)) {}

PersistentDateTime::TimePoint PersistentDateTime::Get() {
    const std::string text = m_dateTimeAsString.Get();
    if (auto parsed = Parse(text)) return *parsed;
    Engine::Log::Warning("Stored date-time cannot be read: '" + text + "', using the current time");
    return m_constructedAt;
}

void PersistentDateTime::Set(TimePoint _value) { m_dateTimeAsString.Set(Format(_value)); }

std::string PersistentDateTime::Format(TimePoint t) {
    const auto secs = time_point_cast<seconds>(t);
    // floor rounds towards the past, so times before 1970 keep a time of day that is not negative:
    // one second before the epoch gives 1969-12-31 23:59:59.
    const auto day = floor<days>(secs);
    const year_month_day ymd{day};
    const hh_mm_ss hms{secs - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02lld", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), long(hms.hours().count()), long(hms.minutes().count()),
                  static_cast<long long>(hms.seconds().count()));
    return text;
}

std::optional<PersistentDateTime::TimePoint> PersistentDateTime::Parse(const std::string& text) {
    static constexpr char kPattern[] = "0000-00-00 00:00:00";
    if (text.size() != sizeof kPattern - 1) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // Checking the shape first ensures that sscanf below fills all six numbers, so its result
        // needs no test.
        if (kPattern[i] == '0' ? !digit : text[i] != kPattern[i]) return std::nullopt;
    }
    int y, mo, d, h, mi, s;
    std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s);
    const year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    // The clock counts nanoseconds in 64 bits: dates it cannot hold are unreadable.
    const long long total = (sys_days{ymd} + hours{h} + minutes{mi} + seconds{s}).time_since_epoch().count();
    // Compared in whole seconds, because converting to the clock's finer unit first could
    // overflow.
    if (total > duration_cast<seconds>(TimePoint::duration::max()).count() ||
        total < duration_cast<seconds>(TimePoint::duration::min()).count())
        return std::nullopt;
    return TimePoint(seconds{total});
}

}  // namespace Zarvo
