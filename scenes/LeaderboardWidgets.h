#pragma once
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "scenes/Place.h"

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

/// Where the two panels go; none: the open layout places them.
struct LeaderboardPlaces {
    std::optional<UiKit::Place> progression;
    std::optional<UiKit::Place> leaderboard;  // grows from its anchor on windows taller than 9:16
};

/// Builds both panels under `parent` (a UI element of the game-over screen). The
/// leaderboard's trophy opens `standings`.
LeaderboardPanels BuildGameOverLeaderboards(Engine::GameObject* parent, Engine::GameObject* standings = nullptr,
                                            const LeaderboardPlaces& places = {});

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
