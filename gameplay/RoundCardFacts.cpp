#include "gameplay/RoundCardFacts.h"

#include <algorithm>
#include <cctype>

#include "countries/Countries.h"
#include "countries/Ranking.h"
#include "framework/LocalizationManager.h"
#include "gameplay/GameState.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"
#include "progression/Challenge.h"
#include "progression/ChallengeManager.h"

using Zarvo::LocalizationManager;

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

}  // namespace

RoundCardFacts GatherRoundCardFacts(const GameState& state) {
    RoundCardFacts facts;
    facts.score = state.Score();
    facts.bestScore = std::uint32_t(std::max(0, Engine::Preferences::Store().GetInt(GameState::scoreKey, 0)));
    facts.scoreCaption = LocalizationManager::GetLocalizedValue("UI_SCORE");
    facts.bestCaption = LocalizationManager::GetLocalizedValue("UI_BEST_SCORE");
    facts.pointsCaption = LocalizationManager::GetLocalizedValue("UI_COUNTRY_POINTS");
    facts.character = Engine::Resources::LoadSprite("images/character/tavik_foot_0");
    if (const Country* country = Countries::Instance() ? Countries::Instance()->GetSelectedCountry() : nullptr) {
        facts.flag = Countries::GetCountrySprite(country->m_name);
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
