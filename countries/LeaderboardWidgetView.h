#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// One row of a leaderboard list: trophy or rank, flag, name and score; the
/// player's own row in bold and in its own colour.
class LeaderboardWidgetView : public Engine::Component {
public:
    static constexpr float m_fontSizeGold = 150;
    static constexpr float m_fontSizeSilver = 140;
    static constexpr float m_fontSizeBronze = 130;
    static constexpr float m_fontSizeRegular = 120;

    // Set by the row template.
    Engine::Image* m_trophyGoldImage = nullptr;
    Engine::Image* m_trophySilverImage = nullptr;
    Engine::Image* m_trophyBronzeImage = nullptr;
    Engine::Text* m_rankText = nullptr;
    Engine::Text* m_countryText = nullptr;
    Engine::Text* m_scoreText = nullptr;
    Engine::Image* m_countryImage = nullptr;
    Engine::Color m_yourScoreColor;

    /// `rank` counts from 1; `_countryName` is a name key, for the flag.
    void RefreshView(int rank, const std::string& _countryName, const std::string& _score, const std::string& _nameText,
                     bool _ownScore);
};
