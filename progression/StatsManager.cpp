/*
 * Reads and changes statistics by name. Single-statistic access goes through Find, which logs the
 * failed operation and yields null for an unknown name, so registration has to come first.
 */
#include "progression/StatsManager.h"

#include "platform/engine/Log.h"

namespace Zarvo {

void StatsManager::RegisterStat(const std::string& _statName, StatType _statType) {
    // The first name is the map key, the rest are Stat's constructor arguments. Nothing is built
    // when the key exists.
    m_statsDict.try_emplace(_statName, _statName, _statType);
}

bool StatsManager::IncrementStat(const std::string& _statName, int _count) {
    Stat* stat = Find(_statName, "IncrementStat");
    if (stat) stat->Increment(_count);
    return stat != nullptr;
}

bool StatsManager::SetStat(const std::string& _statName, int _value) {
    Stat* stat = Find(_statName, "SetStat");
    if (stat) stat->Set(_value);
    return stat != nullptr;
}

int StatsManager::GetStat(const std::string& _statName) {
    Stat* stat = Find(_statName, "GetStat");
    return stat ? stat->Value() : 0;
}

void StatsManager::SessionStart() {
    for (auto& [name, stat] : m_statsDict)
        if (stat.m_type == StatType::SessionBased) stat.Reset();
}

Stat* StatsManager::Find(const std::string& _statName, const char* operation) {
    auto it = m_statsDict.find(_statName);
    // The pointer stays valid as more statistics are registered, because std::map does not move
    // its elements.
    if (it != m_statsDict.end()) return &it->second;
    Engine::Log::Error(std::string("StatsManager::") + operation + ": stat not found: " + _statName);
    return nullptr;
}

}  // namespace Zarvo
