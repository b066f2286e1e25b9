#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/PersistentMember.h"
#include "progression/Objective.h"

namespace Zarvo {

/// A named goal over statistics, met when all its objectives are. Its completion flag
/// is stored under its name, so goals with the same name share it.
class Challenge {
public:
    enum class ChallengeType { Classic = 0, Achievement = 1 };

    std::string m_name;
    ChallengeType m_type = ChallengeType::Classic;
    std::vector<Objective> m_objectives;

    bool IsAchievement() const { return m_type == ChallengeType::Achievement; }
    /// The display text: key "CHALLENGE_" + the name in upper case.
    std::string Name() const;
    void AddObjective(Objective _objective) { m_objectives.push_back(std::move(_objective)); }
    /// Binds the completion flag to the store the first time it is needed.
    void LoadSavedValue();
    bool IsCompleted();
    /// True only when this call completes the goal (and stores it).
    bool CheckCompleted();
    /// Marks the goal done without looking at its objectives.
    void ForceComplete();

private:
    std::optional<PersistentBool> m_completed;
};

}  // namespace Zarvo
