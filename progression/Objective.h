#pragma once
#include <string>

namespace Zarvo {

/// A statistic that must reach a target: met when its value is at least `m_target`.
class Objective {
public:
    Objective() = default;
    Objective(std::string _statName, int _target) : m_statName(std::move(_statName)), m_target(_target) {}

    std::string m_statName;
    int m_target = 0;

    bool IsMet() const;
    /// "N / T label": the value capped at the target, the target, the localized label.
    std::string ToString() const;
};

}  // namespace Zarvo
