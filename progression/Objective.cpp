/*
 * Compares a statistic, read from StatsManager on each call, with a target; an unregistered name
 * counts as 0.
 */
#include "progression/Objective.h"

#include <algorithm>

#include "framework/LocalizationManager.h"
#include "progression/StatsManager.h"

namespace Zarvo {

bool Objective::IsMet() const { return StatsManager::Instance()->GetStat(m_statName) >= m_target; }

std::string Objective::ToString() const {
    // A value of 130 against a target of 100 reads "100 / 100".
    const int reached = std::min(StatsManager::Instance()->GetStat(m_statName), m_target);
    return std::to_string(reached) + " / " + std::to_string(m_target) + " " +
           LocalizationManager::GetLocalizedValue("OBJ_" + m_statName);
}

}  // namespace Zarvo
