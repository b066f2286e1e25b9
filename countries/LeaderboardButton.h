#pragma once
#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
}

/// A leaderboard button: opens the standings screen set in the layout.
class LeaderboardButton : public Engine::Component {
public:
    Engine::GameObject* m_standingsScreen = nullptr;

    void Start() override;
    void ShowLeaderboard();
};
