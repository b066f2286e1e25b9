/*
 * Subscribes to the click of the Button on its own object and activates the assigned screen, if
 * one is set.
 */
#include "countries/LeaderboardButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

void LeaderboardButton::Start() {
    if (auto* button = GetGameObject()->GetComponent<Engine::Button>())
        button->OnClick().Subscribe([this] { ShowLeaderboard(); });
}

void LeaderboardButton::ShowLeaderboard() {
    if (m_standingsScreen) m_standingsScreen->SetActive(true);
}
