#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "shell/RoundCard.h"

/// The game-over screen's share action: draws the round's card and hands it over. The
/// desktop keeps it in the pictures folder and a toast says where; the browser opens
/// the share sheet; a headless run only logs.
class ShareButton : public Engine::Component {
public:
    static constexpr const char* CARD_FILE = "round-card.png";

    /// Set in the scene layout: the round's facts when the button is pressed.
    std::function<RoundCardFacts()> m_facts;

    void Share();
};
