/*
 * Evaluates a goal's objectives and keeps its completion flag in persistent storage. Reading or
 * setting the flag first goes through LoadSavedValue, since `m_completed` starts out empty.
 */
#include "progression/Challenge.h"

#include <algorithm>
#include <cctype>

#include "framework/LocalizationManager.h"

namespace Zarvo {

std::string Challenge::Name() const {
    std::string key = m_name;
    // The unsigned char parameter matters: std::toupper is undefined for negative char values.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return LocalizationManager::GetLocalizedValue("CHALLENGE_" + key);
}

void Challenge::LoadSavedValue() {
    // `m_name` must be final before the first call, as later calls do not bind again.
    if (!m_completed) m_completed.emplace(m_name, false);
}

bool Challenge::IsCompleted() {
    LoadSavedValue();
    return m_completed->Get();
}

bool Challenge::CheckCompleted() {
    if (IsCompleted()) return false;
    for (const Objective& objective : m_objectives)
        if (!objective.IsMet()) return false;
    m_completed->Set(true);
    return true;
}

void Challenge::ForceComplete() {
    // Normally called on the current challenge, whose flag is bound already; bind it anyway.
    LoadSavedValue();
    m_completed->Set(true);
}

}  // namespace Zarvo
