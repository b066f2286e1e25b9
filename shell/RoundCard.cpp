/*
 * Lays out a round's card as a list of fills, pictures and labels and returns it undrawn;
 * ShareButton passes the result to the picture writer. Positions derive partly from the rectangles
 * in the header, partly from fixed pixels here, so moving one block can mean moving its captions
 * too.
 */
#include "shell/RoundCard.h"

#include <algorithm>
#include <cstdint>

#include "framework/LocalizationManager.h"

namespace {

using Engine::Color;
using Engine::Rect;

constexpr Color kNight{0.05f, 0.09f, 0.2f, 1};
constexpr Color kPitch{0.11f, 0.42f, 0.2f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.3f, 1};

}  // namespace

Engine::Composition RoundCard::Compose(const RoundCardFacts& facts) {
    Engine::Composition card;
    card.width = WIDTH;
    card.height = HEIGHT;
    card.background = kNight;
    card.AddFill({0, 0, float(WIDTH), 300}, kPitch);
    card.AddLabel({0, 1200, float(WIDTH), 130}, "PELOTRIX", 110, kGold);
    // A white plate 8 pixels wider than the flag on every side, added before it: x 52 to 488, y
    // 892 to 1188.
    card.AddFill({FLAG_AT.x - 8, FLAG_AT.y - 8, FLAG_AT.width + 16, FLAG_AT.height + 16}, Color::White());
    card.AddPicture(FLAG_AT, facts.flag);
    card.AddLabel({FLAG_AT.x, 820, FLAG_AT.width, 70}, facts.countryName, 52, Color::White());
    card.AddPicture(CHARACTER_AT, facts.character);
    // The colours share the strip equally: four get 100 of its 400 pixels each. The empty case
    // avoids dividing by zero.
    const float swatch = facts.kitColours.empty() ? 0 : KIT_AT.width / float(facts.kitColours.size());
    for (std::size_t i = 0; i < facts.kitColours.size(); ++i)
        card.AddFill({KIT_AT.x + swatch * float(i), KIT_AT.y, swatch, KIT_AT.height}, facts.kitColours[i]);

    card.AddLabel({SCORE_AT.x, SCORE_AT.y + SCORE_AT.height, SCORE_AT.width, 60}, facts.scoreCaption, 48, kGold);
    card.AddLabel(SCORE_AT, std::to_string(facts.score), 170, Color::White());
    card.AddLabel({SCORE_AT.x, 480, SCORE_AT.width, 56}, facts.bestCaption, 40, kGold);
    card.AddLabel({SCORE_AT.x, 390, SCORE_AT.width, 90}, std::to_string(facts.bestScore), 80, Color::White());

    if (facts.medal) card.AddPicture({60, 50, 200, 200}, facts.medal);
    card.AddLabel({280, 180, 560, 56}, facts.pointsCaption, 40, kGold);
    // Without points the caption stands alone. Larger counts are capped at 2147483647, the most an
    // int holds.
    if (facts.countryPoints)
        card.AddLabel(
            {280, 80, 560, 100},
            Zarvo::LocalizationManager::FormatInteger(int(std::min<std::uint32_t>(*facts.countryPoints, INT32_MAX))),
            80, Color::White());
    return card;
}
