#pragma once
#include <optional>
#include <string>

#include "framework/PersistentMember.h"
#include "platform/engine/Time.h"

namespace Zarvo {

/// A UTC date-time stored as text ("yyyy-mm-dd hh:mm:ss", whole seconds, no zone).
/// Absent or unreadable text reads as the moment this object was constructed.
class PersistentDateTime {
public:
    using TimePoint = Engine::Clock::TimePoint;

    explicit PersistentDateTime(std::string _key);

    TimePoint Get();
    void Set(TimePoint _value);

    static std::string Format(TimePoint t);
    static std::optional<TimePoint> Parse(const std::string& text);

private:
    TimePoint m_constructedAt;
    PersistentString m_dateTimeAsString;
};

}  // namespace Zarvo
