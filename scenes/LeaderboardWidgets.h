#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

class CountryLeaderboard;
class CountryProgressionWidget;
class FlagsSkinController;
class LeaderboardWidgetView;

/// The two country panels of the game-over screen. The game-over code shows and hides
/// the panel objects; the widgets fill themselves.
struct LeaderboardPanels {
    /// 960 x 250: flag, country points, country level and how far the next level is.
    Engine::GameObject* countryProgressionPanel = nullptr;
    /// The league of players (with the player), or after the switch button the
    /// standings of the countries: a pinned header over rows that scroll, opened at
    /// the player's own row.
    Engine::GameObject* countryLeaderboardPanel = nullptr;
    CountryProgressionWidget* progression = nullptr;
    CountryLeaderboard* leaderboard = nullptr;
};

/// Builds both panels under `parent` (a UI element of the game-over screen): the
/// progression panel anchored at the parent's centre 330 units up (move it with its
/// RectTransform if needed), the leaderboard panel of `leaderboardSize` standing on its
/// bottom edge at `leaderboardPosition` from the parent's bottom, taller on windows taller
/// than 9:16. Its trophy opens `standings`.
LeaderboardPanels BuildGameOverLeaderboards(Engine::GameObject* parent, Engine::Vec2 leaderboardPosition = {0, 550},
                                            Engine::Vec2 leaderboardSize = {960, 820},
                                            Engine::GameObject* standings = nullptr);

/// The standings of the nations over the whole screen, hidden until opened, with the
/// player's country in view; Back or the back key closes them. "No connection" while
/// the ranking server cannot be reached.
struct NationsStandings {
    Engine::GameObject* screen = nullptr;
    Engine::GameObject* toastSlot = nullptr;  // where toasts rest while the standings are open
};
NationsStandings BuildNationsStandings(Engine::GameObject* canvas);

/// One 900 x 76 row of a leaderboard list: the row template of CountryLeaderboard.
LeaderboardWidgetView* BuildLeaderboardRow(Engine::GameObject* parent);

/// The six supporter flags of the round's scenery (world objects under `parent`, about
/// 8 x 1.6 world units around its origin, drawn at `sortingOrder`), dressed in the
/// selected country's flags when the scene starts.
FlagsSkinController* BuildSupporterFlags(Engine::GameObject* parent, int sortingOrder);
