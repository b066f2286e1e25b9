#pragma once
#include "platform/engine/Component.h"

/// A hook on a leaderboard button; what it should open is not decided yet.
class LeaderboardButton : public Engine::Component {
public:
    void Start() override;
    void ShowLeaderboard() {}
};
