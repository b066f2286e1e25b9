#pragma once
#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

/// Every colour the screens paint with, by what it is for. Layout files name them in
/// lower camel case ("gold", "skyTop").
namespace Palette {

using Engine::Color;

inline constexpr Color kWhite = Color::White();
/// Titles and highlights.
inline constexpr Color kGold{1.0f, 0.82f, 0.3f, 1};
/// The outline that keeps white and gold text readable over the stadium.
inline constexpr Color kShadow{0, 0, 0, 0.6f};
/// What a dialog lays over the screen behind it.
inline constexpr Color kDim{0, 0, 0, 0.6f};
/// The quit dialog's darker veil, and the outline of the experience figures.
inline constexpr Color kVeil{0, 0, 0, 0.7f};
/// Behind the stand-in advert.
inline constexpr Color kAdvertVeil{0, 0, 0, 0.85f};
/// The main menu's loading cover.
inline constexpr Color kShade{0.02f, 0.05f, 0.12f, 0.8f};
/// The sky's top, past its art: the cameras' background.
inline constexpr Color kSkyTop{0.12f, 0.31f, 0.59f, 1};
/// Dark text on light cards (toasts, leaderboard rows).
inline constexpr Color kInk{0.08f, 0.1f, 0.18f, 1};
/// The player's own score in a leaderboard row.
inline constexpr Color kYourScore{0.85f, 0.35f, 0.02f, 1};
/// The score in play.
inline constexpr Color kScoreRed{0.86f, 0.1f, 0.14f, 1};
/// The judgements read from best to least: gold, a fresh green, a pale blue.
inline constexpr Color kPerfectGold{1.0f, 0.8f, 0.12f, 1};
inline constexpr Color kGoodGreen{0.45f, 0.92f, 0.45f, 1};
inline constexpr Color kOkBlue{0.72f, 0.84f, 0.96f, 1};
/// The outline of the gold badges the game-over screen beats.
inline constexpr Color kBadgeOutline{0.35f, 0.15f, 0, 0.9f};
/// The game-over backdrop, faded in from clear.
inline constexpr Color kNight{0.03f, 0.07f, 0.16f, 0};
/// The timing coach's strip.
inline constexpr Color kStrip{0, 0, 0, 0.45f};
/// The heart of lives.
inline constexpr Color kHeart{0.95f, 0.3f, 0.35f, 1};
/// Quieter text: the wait for the next life, the version.
inline constexpr Color kPaleBlue{0.8f, 0.85f, 1, 1};
inline constexpr Color kFaint{1, 1, 1, 0.6f};

/// The colour a layout file names; none for a name not above.
std::optional<Color> Find(std::string_view name);

}  // namespace Palette
