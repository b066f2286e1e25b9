/*
 * Collects what the card of an ended round shows, reading the score from the given state and the
 * rest from the stored preferences, translations, sprites and the country and challenge
 * singletons. Country, medal and country points are optional: when one is not available, its
 * fields keep their defaults. The helpers adapt names to the case that sprite paths and
 * translation keys use, and turn the outfit table's hex strings into colours.
 */
#include "gameplay/RoundCardFacts.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "countries/Countries.h"
#include "countries/Outfits.h"
#include "countries/Ranking.h"
#include "framework/LocalizationManager.h"
#include "gameplay/GameState.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"
#include "progression/Challenge.h"
#include "progression/ChallengeManager.h"

using Zarvo::LocalizationManager;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// "#rgb" or "#rrggbb"; none otherwise.
std::optional<Engine::Color> ParseColour(const std::string& hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 4 && hex.size() != 7)) return std::nullopt;
    const bool shortForm = hex.size() == 4;
    float parts[3];
    for (int i = 0; i < 3; ++i) {
        // The short form doubles each digit: "#f80" is read as ff, 88 and 00, giving 1.0, about
        // 0.53 and 0.
        const std::string digits = shortForm ? std::string(2, hex[std::size_t(1 + i)]) : hex.substr(1 + 2 * i, 2);
        // Checked before std::stoi, which throws when it finds no number and silently stops at the
        // first bad character otherwise.
        if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
        parts[i] = float(std::stoi(digits, nullptr, 16)) / 255.0f;
    }
    return Engine::Color{parts[0], parts[1], parts[2], 1};
}

// The kit's colours of the outfits' table, in its order.
std::vector<Engine::Color> KitColours(const std::string& country) {
    std::vector<Engine::Color> colours;
    // Strings that do not parse are dropped, so the result can be shorter than the table's list,
    // or empty.
    for (const std::string& hex : Outfits::KitColours(country))
        if (const auto colour = ParseColour(hex)) colours.push_back(*colour);
    return colours;
}

}  // namespace

RoundCardFacts GatherRoundCardFacts(const GameState& state) {
    RoundCardFacts facts;
    facts.score = state.Score();
    // A negative stored value is raised to 0 before the cast; otherwise -1 would become
    // 4294967295.
    facts.bestScore = std::uint32_t(std::max(0, Engine::Preferences::Store().GetInt(GameState::scoreKey, 0)));
    facts.scoreCaption = LocalizationManager::GetLocalizedValue("UI_SCORE");
    facts.bestCaption = LocalizationManager::GetLocalizedValue("UI_BEST_SCORE");
    facts.pointsCaption = LocalizationManager::GetLocalizedValue("UI_COUNTRY_POINTS");
    // The plain character is the fallback; the country's kit replaces it below only if that sprite
    // loads.
    facts.character = Engine::Resources::LoadSprite("images/character/tavik_foot_0");
    if (const Country* country = Countries::Instance() ? Countries::Instance()->GetSelectedCountry() : nullptr) {
        facts.flag = Countries::GetCountrySprite(country->m_name);
        facts.kitColours = KitColours(country->m_name);
        facts.countryName = LocalizationManager::GetLocalizedValue("COUNTRY_" + Upper(country->m_name));
        if (Engine::Sprite kit =
                Engine::Resources::LoadSprite("Images/Outfits/" + country->m_name + "_tavik_foot/tavik_foot_0"))
            facts.character = kit;
    }
    auto* challenges = Zarvo::ChallengeManager::Instance();
    if (const Zarvo::Challenge* medal = challenges ? challenges->GetLatestAchievement() : nullptr)
        facts.medal = Engine::Resources::LoadSprite("images/medals/" + Lower(medal->m_name));
    if (Ranking::CountryScoreAvailable) facts.countryPoints = Ranking::CountryScore.points;
    return facts;
}
