// Stored date-times as another version or a hand edit may leave them: Parse accepts only the
// exact stored form, and Format and Parse undo each other over every moment a time point holds.
#include <chrono>
#include <cstring>

#include "FuzzSupport.h"
#include "framework/PersistentDateTime.h"

namespace {

using namespace std::chrono;
using Zarvo::PersistentDateTime;

// Whole seconds inside the clock's range (1677 to 2262 with its nanosecond ticks).
constexpr sys_seconds kFirst = time_point_cast<seconds>(PersistentDateTime::TimePoint::min());
constexpr sys_seconds kLast = time_point_cast<seconds>(PersistentDateTime::TimePoint::max());

/// A whole second the clock can hold, drawn from the first eight bytes.
PersistentDateTime::TimePoint Moment(const uint8_t* data) {
    uint64_t raw;
    std::memcpy(&raw, data, sizeof raw);
    const auto span = static_cast<uint64_t>((kLast - kFirst).count()) + 1;
    return kFirst + seconds{static_cast<int64_t>(raw % span)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text = Fuzz::Text(data, size);
    if (const auto parsed = PersistentDateTime::Parse(text))
        Fuzz::Require(PersistentDateTime::Format(*parsed) == text, "a date-time that parses is in its stored form");
    if (size >= sizeof(uint64_t)) {
        const PersistentDateTime::TimePoint moment = Moment(data);
        Fuzz::Require(PersistentDateTime::Parse(PersistentDateTime::Format(moment)) == moment,
                      "a stored moment reads back as itself");
    }
    return 0;
}
