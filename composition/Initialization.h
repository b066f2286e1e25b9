#pragma once
#include "framework/Singleton.h"
#include "platform/engine/Ref.h"

namespace Zarvo {
class ChallengeManager;
}

/// The start-up sequence, run in this component's creation step: the catalogue of
/// statistics, challenges and medals, due lives, the local league and the ranking's
/// countries. Placed first in every scene layout; the sequence runs once for the life of
/// the managers it fills. It is where the subsystems meet, so none of them knows another's
/// catalogue.
class Initialization : public Zarvo::Singleton<Initialization> {
public:
    void Awake() override;

    void RegisterStats();
    void RegisterChallenges();
    void RegisterAchievements();

private:
    void InitLeaderboard();
    void InitRanking();

    bool m_initDone = false;
    /// The registry the catalogue went into. Managers made on request survive scene
    /// loads, so in the game this is once per process, also when "MainMenu" comes back.
    static inline Engine::Ref<Zarvo::ChallengeManager> s_filledRegistry;
};
