#pragma once
#include <deque>

#include "framework/Singleton.h"
#include "progression/Challenge.h"

namespace Zarvo {

/// The challenge ladder (one open challenge at a time) and the medal ladder, in
/// registration order. Goals keep their addresses for the life of the process.
class ChallengeManager : public Singleton<ChallengeManager> {
public:
    void RegisterChallenge(Challenge _challenge) { m_challengeList.push_back(std::move(_challenge)); }
    void RegisterAchievement(Challenge _achievement) { m_achievementList.push_back(std::move(_achievement)); }

    /// The first open challenge, or none when all are done.
    Challenge* GetCurrentChallenge();
    /// Evaluates the current challenge only; returns it when this call completed it.
    Challenge* CheckChallenges();
    /// The last medal of the ladder that is won (by position, not by time).
    Challenge* GetLatestAchievement();
    /// The first medal of the ladder not yet won.
    Challenge* GetNextAchievement();
    /// Evaluates the medals in order and stops at the first one this call completes.
    Challenge* CheckAchievements();
    int GetAchievementsCompletedCount();

    const std::deque<Challenge>& Challenges() const { return m_challengeList; }
    const std::deque<Challenge>& Achievements() const { return m_achievementList; }

private:
    static const char* YesNo(bool value) { return value ? "yes" : "no"; }

    std::deque<Challenge> m_challengeList;
    std::deque<Challenge> m_achievementList;
};

}  // namespace Zarvo
