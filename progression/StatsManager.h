#pragma once
#include <map>
#include <string>

#include "framework/Singleton.h"
#include "progression/Stat.h"

namespace Zarvo {

/// The registry of statistics, addressed by name. Unknown names are logged and change nothing.
class StatsManager : public Singleton<StatsManager> {
public:
    /// Adds a statistic; a name already registered keeps its first type.
    void RegisterStat(const std::string& _statName, StatType _statType);
    bool IncrementStat(const std::string& _statName, int _count);
    bool SetStat(const std::string& _statName, int _value);
    /// The value, or 0 for an unregistered name.
    int GetStat(const std::string& _statName);
    /// A new round: every per-round statistic goes back to 0.
    void SessionStart();

    const std::map<std::string, Stat>& Stats() const { return m_statsDict; }

private:
    Stat* Find(const std::string& _statName, const char* operation);

    std::map<std::string, Stat> m_statsDict;
};

}  // namespace Zarvo
