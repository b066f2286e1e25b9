/*
 * Turns the colour names used in layout files into the palette's constants, by a plain search
 * through a fixed table.
 */
#include "scenes/Palette.h"

#include <array>
#include <utility>

namespace Palette {

std::optional<Color> Find(std::string_view name) {
    // A new colour needs its row here and a higher count: one row too many for the count does not
    // compile.
    static constexpr std::array<std::pair<std::string_view, Color>, 22> kNamed{{
        {"white", kWhite},
        {"gold", kGold},
        {"shadow", kShadow},
        {"dim", kDim},
        {"veil", kVeil},
        {"advertVeil", kAdvertVeil},
        {"shade", kShade},
        {"skyTop", kSkyTop},
        {"ink", kInk},
        {"yourScore", kYourScore},
        {"scoreRed", kScoreRed},
        {"perfectGold", kPerfectGold},
        {"goodGreen", kGoodGreen},
        {"okBlue", kOkBlue},
        {"badgeOutline", kBadgeOutline},
        {"night", kNight},
        {"strip", kStrip},
        {"heart", kHeart},
        {"paleBlue", kPaleBlue},
        {"faint", kFaint},
        {"black", Color::Black()},
        {"clear", Color::Clear()},
    }};
    // Case counts: "skyTop" is found, "SkyTop" ends in nullopt.
    for (const auto& [named, color] : kNamed)
        if (named == name) return color;
    return std::nullopt;
}

}  // namespace Palette
