#pragma once
#include "platform/engine/GameObject.h"

class CountryLeaderboard;
class CountryProgressionWidget;
class FlagsSkinController;
class LeaderboardWidgetView;

/// The two country panels of the game-over screen. The game-over code shows and hides
/// the panel objects; the widgets fill themselves.
struct LeaderboardPanels {
    /// 960 x 330: flag, country points and country level.
    Engine::GameObject* countryProgressionPanel = nullptr;
    /// 960 x 820, scrolling: the league of players (with the player), or after the
    /// switch button the standings of the countries.
    Engine::GameObject* countryLeaderboardPanel = nullptr;
    CountryProgressionWidget* progression = nullptr;
    CountryLeaderboard* leaderboard = nullptr;
};

/// Builds both panels under `parent` (a UI element of the game-over screen): the
/// progression panel anchored at the parent's centre 330 units up, the leaderboard
/// panel at its bottom edge, 140 units up. Move them with their RectTransform if needed.
LeaderboardPanels BuildGameOverLeaderboards(Engine::GameObject* parent);

/// One 900 x 76 row of a leaderboard list: the row template of CountryLeaderboard.
LeaderboardWidgetView* BuildLeaderboardRow(Engine::GameObject* parent);

/// The six supporter flags of the round's scenery (world objects under `parent`, about
/// 8 x 1.6 world units around its origin, drawn at `sortingOrder`), dressed in the
/// selected country's flags when the scene starts.
FlagsSkinController* BuildSupporterFlags(Engine::GameObject* parent, int sortingOrder);
