#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Composition.h"

/// What a round's card shows, gathered by the game-over screen; texts already in the
/// player's language.
struct RoundCardFacts {
    Engine::Sprite flag;
    Engine::Sprite character;               // in the country's kit
    std::vector<Engine::Color> kitColours;  // shirt, shorts, socks, trim
    Engine::Sprite medal;                   // none before the first medal
    std::string countryName;
    std::uint32_t score = 0;
    std::uint32_t bestScore = 0;
    std::optional<std::uint32_t> countryPoints;  // none while the ranking is out of reach
    std::string scoreCaption, bestCaption, pointsCaption;
};

/// The picture of a round to share: 1080 x 1350 pixels, the game's name over the flag,
/// the scores, the medal and the country's points beside the character in its kit.
class RoundCard {
public:
    static constexpr int WIDTH = 1080, HEIGHT = 1350;
    // Pixels, origin bottom-left.
    static constexpr Engine::Rect FLAG_AT{60, 900, 420, 280};
    static constexpr Engine::Rect SCORE_AT{60, 560, 480, 180};
    static constexpr Engine::Rect CHARACTER_AT{560, 300, 480, 840};
    /// The kit's colours, side by side under the character.
    static constexpr Engine::Rect KIT_AT{600, 240, 400, 40};

    static Engine::Composition Compose(const RoundCardFacts& facts);
};
