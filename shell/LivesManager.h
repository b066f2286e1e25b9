#pragma once
#include <chrono>

#include "framework/PersistentDateTime.h"
#include "framework/PersistentMember.h"
#include "framework/PreferenceKeys.h"
#include "framework/Singleton.h"

/// Up to three lives: a round takes one, each comes back after a wait that depends on
/// how many are held. Play is never refused: the remaining-lives query answers 1.
class LivesManager : public Zarvo::Singleton<LivesManager> {
public:
    using TimePoint = Zarvo::PersistentDateTime::TimePoint;
    static constexpr int MAX_LIVES = 3;

    LivesManager();

    int GetRemainingLives() const { return 1; }
    void ConsumeLife();
    bool CheckRestoredLives();
    std::chrono::seconds GetTimeRemainingToRestoreFirstLife();
    int GetTimeRemainingToRestoreLife(int _lifeId) const;
    void CancelRestorationDelay();
    TimePoint GetCurrentTime() const;
    TimePoint GetNextLifeRestoreTime() { return m_nextLifeRestore.Get(); }
    void SetNextLifeRestorationTime();
    int StoredLives() { return m_lives.Get(); }

private:
    Zarvo::PersistentInt m_lives{PreferenceKeys::Lives, MAX_LIVES};
    Zarvo::PersistentDateTime m_nextLifeRestore{PreferenceKeys::NextLifeRestoreTime};
};
