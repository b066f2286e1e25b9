#pragma once
#include "framework/PersistentMember.h"
#include "framework/PreferenceKeys.h"
#include "framework/Singleton.h"
#include "platform/engine/Event.h"

namespace Zarvo {

/// Experience for life and the level it gives, 1 to 30. Only the total is stored; the
/// level is derived from it when the system is created.
class ProgressionSystem : public Singleton<ProgressionSystem> {
public:
    static constexpr int MaxLevel = 30;
    static constexpr int StartingXP = 50;
    static constexpr int XPIncreasePerLevel = 10;

    /// The new level, once per level gained.
    static inline Engine::Event<int> onLevelUp;
    /// The same level once every `onLevelUp` handler has run: what is drawn around the
    /// player's level (the league) follows the announcement.
    static inline Engine::Event<int> onLevelUpAnnounced;
    /// The experience just added, after any level-up of the same gain.
    static inline Engine::Event<int> onXPWon;

    /// The level the stored total deserves, reached silently.
    void Awake() override;

    int GetXP() { return currentXP.Get(); }
    int GetCurrentLevel() const { return currentLevel; }
    /// The width of the band of level `level` + 1.
    static int XPRequiredForLevel(int level);
    /// The total at which level `level` gives way to `level` + 1; 0 for 0 and below.
    static int TotalXPRequiredForLevel(int level);
    /// Adds experience unless the top level is reached; with `_notifLevelUp`, announces
    /// each level gained (`onLevelUp`, then `onLevelUpAnnounced`).
    void AddXP(int _xp, bool _notifLevelUp);

    static void RaiseOnLevelUp(int _newLevel) { onLevelUp.Raise(_newLevel); }
    static void RaiseOnXpWon(int _xpAmount) { onXPWon.Raise(_xpAmount); }

private:
    int currentLevel = 1;
    PersistentInt currentXP{PreferenceKeys::Xp, 0};
};

}  // namespace Zarvo
