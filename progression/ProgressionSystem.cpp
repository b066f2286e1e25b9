/*
 * Derives the level from the stored experience total by climbing summed band widths, at creation
 * and on each gain, raising events on the way.
 */
#include "progression/ProgressionSystem.h"

#include <algorithm>
#include <climits>

namespace Zarvo {

void ProgressionSystem::Awake() {
    currentLevel = 1;
    // A gain of 0 runs the climb from level 1 over the stored total.
    AddXP(0, false);
}

int ProgressionSystem::XPRequiredForLevel(int level) {
    if (level < 2) return StartingXP;
    if (level > MaxLevel) return INT_MAX;
    // Levels 2 to 5 give 50, 60, 80 and 110.
    return StartingXP + XPIncreasePerLevel * (level - 1) * (level - 2) / 2;
}

int ProgressionSystem::TotalXPRequiredForLevel(int level) {
    // Summed in 64 bits and held at INT_MAX: past the top level a band is INT_MAX wide.
    long long total = 0;
    for (int i = 0; i < level && total < INT_MAX; ++i) total += XPRequiredForLevel(i);
    return int(std::min<long long>(total, INT_MAX));
}

void ProgressionSystem::AddXP(int _xp, bool _notifLevelUp) {
    if (currentLevel >= MaxLevel) return;
    currentXP.Set(currentXP.Get() + _xp);
    int threshold = TotalXPRequiredForLevel(currentLevel);
    // One gain can cross several levels: 150 XP from 0 reaches level 4.
    while (currentXP.Get() >= threshold) {
        ++currentLevel;
        threshold = TotalXPRequiredForLevel(currentLevel);
        if (_notifLevelUp) {
            RaiseOnLevelUp(currentLevel);
            onLevelUpAnnounced.Raise(currentLevel);
        }
        if (currentLevel >= MaxLevel) break;
    }
    RaiseOnXpWon(_xp);
}

}  // namespace Zarvo
