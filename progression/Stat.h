#pragma once
#include <string>

#include "framework/PersistentMember.h"
#include "progression/StatType.h"

namespace Zarvo {

/// One named integer statistic, stored under its name (default 0).
class Stat {
public:
    Stat(std::string _name, StatType _type) : m_name(std::move(_name)), m_type(_type), m_value(m_name, 0) {}

    const std::string m_name;
    const StatType m_type;

    int Value() { return m_value.Get(); }
    void Reset() { m_value.Set(0); }
    void Set(int _value) { m_value.Set(_value); }
    /// Adds `_count`, held at the int range rather than wrapping round.
    void Increment(int _count);

private:
    PersistentInt m_value;
};

}  // namespace Zarvo
