#pragma once
#include <functional>

#include "countries/LeaderboardWidgetView.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

/// A scrolling list showing either the local league with the player's own entry or
/// the standings of the countries; the switch button flips between the two.
class CountryLeaderboard : public Engine::Component {
public:
    enum class LeaderboardType { Players = 0, Countries = 1 };

    static constexpr int m_parentBaseHeight = 244;
    static constexpr int m_widgetHeight = 80;
    static constexpr int m_widgetYOffset = -60;

    /// Makes one row under the given parent. Objects cannot be copied in this engine,
    /// so the row template is the function that builds a row.
    using RowTemplate = std::function<LeaderboardWidgetView*(Engine::GameObject* parent)>;

    // Set by the scene layout.
    RowTemplate m_leaderboardWidgetTemplate;
    Engine::RectTransform* m_parentContentZone = nullptr;
    Engine::RectTransform* m_leaderboardContentZone = nullptr;
    Engine::Text* m_leaderboardTitle = nullptr;
    Engine::Button* m_leaderboardSwitchButton = nullptr;  // optional
    /// Optional: shown while the nations are asked for and the ranking server cannot be reached.
    Engine::Text* m_noConnectionText = nullptr;

    void SwitchLeaderboardType();
    void CleanUpEntries();
    void DisplayPlayersScores();
    void DisplayCountryScores();

    void Awake() override;
    void Update() override;

private:
    /// Places row `index` (from 1) and answers its view.
    LeaderboardWidgetView* PlaceRow(int index);
    void FitContent(int rows);

    bool m_leaderboardDisplayed = false;
    LeaderboardType m_leaderboardType = LeaderboardType::Players;
};
