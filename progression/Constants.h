/*
 * Holds compile-time strings, each equal to its own identifier, by which statistics are registered
 * and looked up.
 */
#pragma once

namespace Zarvo {

/// The names of the fourteen statistics; each is also its key in the preferences store.
class Constants {
public:
    // Stat stores its value under its name, so changing one of these strings makes the statistic
    // start from a different stored entry.
    static constexpr const char* STAT_SCORE_SESSION = "STAT_SCORE_SESSION";
    // The suffix has no effect on resetting. That follows from the StatType passed to
    // StatsManager::RegisterStat, which has to agree with the name.
    static constexpr const char* STAT_KICKS_COUNT_TOTAL = "STAT_KICKS_COUNT_TOTAL";
    static constexpr const char* STAT_KICKS_COUNT_SESSION = "STAT_KICKS_COUNT_SESSION";
    static constexpr const char* STAT_PERFECTS_COUNT_TOTAL = "STAT_PERFECTS_COUNT_TOTAL";
    static constexpr const char* STAT_PERFECTS_COUNT_SESSION = "STAT_PERFECTS_COUNT_SESSION";
    // A session figure without a lifetime counterpart, like STAT_SCORE_SESSION.
    static constexpr const char* STAT_PERFECTS_CHAIN_SESSION = "STAT_PERFECTS_CHAIN_SESSION";
    static constexpr const char* STAT_TAPX2_COUNT_TOTAL = "STAT_TAPX2_COUNT_TOTAL";
    static constexpr const char* STAT_TAPX2_COUNT_SESSION = "STAT_TAPX2_COUNT_SESSION";
    static constexpr const char* STAT_TAPX3_COUNT_TOTAL = "STAT_TAPX3_COUNT_TOTAL";
    static constexpr const char* STAT_TAPX3_COUNT_SESSION = "STAT_TAPX3_COUNT_SESSION";
    static constexpr const char* STAT_KNEE_COUNT_SESSION = "STAT_KNEE_COUNT_SESSION";
    static constexpr const char* STAT_KNEE_COUNT_TOTAL = "STAT_KNEE_COUNT_TOTAL";
    static constexpr const char* STAT_HEADER_COUNT_TOTAL = "STAT_HEADER_COUNT_TOTAL";
    static constexpr const char* STAT_HEADER_COUNT_SESSION = "STAT_HEADER_COUNT_SESSION";
};

}  // namespace Zarvo
