/*
 * Walks two ladders of goals in registration order and finds the first or last one in a given
 * state. A check completes at most one goal per call, so when several are met at once the caller
 * has to call again to collect the rest.
 */
#include "progression/ChallengeManager.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace Zarvo {

Challenge* ChallengeManager::GetCurrentChallenge() {
    for (Challenge& challenge : m_challengeList)
        if (!challenge.IsCompleted()) return &challenge;
    return nullptr;
}

Challenge* ChallengeManager::CheckChallenges() {
    Challenge* current = GetCurrentChallenge();
    // CheckCompleted stores the flag, so the next call already looks at the following challenge.
    if (!current || !current->CheckCompleted()) return nullptr;
    Engine::Log::Info("Challenge " + current->m_name + " JUST completed:" + YesNo(current->IsCompleted()));
    return current;
}

Challenge* ChallengeManager::GetLatestAchievement() {
    // With medals 1 and 3 won and 2 open, this finds 3 while GetNextAchievement finds 2.
    for (auto it = m_achievementList.rbegin(); it != m_achievementList.rend(); ++it)
        if (it->IsCompleted()) return &*it;
    return nullptr;
}

Challenge* ChallengeManager::GetNextAchievement() {
    for (Challenge& achievement : m_achievementList)
        if (!achievement.IsCompleted()) return &achievement;
    return nullptr;
}

Challenge* ChallengeManager::CheckAchievements() {
    for (Challenge& achievement : m_achievementList) {
        // False for a medal already won as well as for an unmet one, so an unmet medal does not
        // hold back those after it.
        if (!achievement.CheckCompleted()) continue;
        Engine::Log::Info("Achievement " + achievement.m_name + " completed:" + YesNo(achievement.IsCompleted()));
        return &achievement;
    }
    return nullptr;
}

int ChallengeManager::GetAchievementsCompletedCount() {
    return int(std::count_if(m_achievementList.begin(), m_achievementList.end(),
                             [](Challenge& achievement) { return achievement.IsCompleted(); }));
}

}  // namespace Zarvo
