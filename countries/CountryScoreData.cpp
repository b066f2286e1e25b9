/*
 * Derives a country's level, next goal and next reward from its points and three thresholds;
 * level() makes the choice that the other two build on.
 */
#include "countries/Ranking.h"
#include "framework/LocalizationManager.h"

int Ranking::CountryScoreData::level() const {
    // Reaching a threshold exactly counts: with thresholds 100, 200 and 300, 199 points are level
    // 2 and 200 are level 3. The tests rely on ascending thresholds.
    if (points < threshold1) return 1;
    if (points < threshold2) return 2;
    if (points < threshold3) return 3;
    return MaxLevel;
}

std::uint32_t Ranking::CountryScoreData::nextObjective() const {
    switch (level()) {
        case 1: return threshold1;
        case 2: return threshold2;
        case 3: return threshold3;
        default: return 0;
    }
}

std::string Ranking::CountryScoreData::nextUnlockedItem() const {
    switch (level()) {
        case 1: return Zarvo::LocalizationManager::GetLocalizedValue("UNLOCK_BALL");
        case 2: return Zarvo::LocalizationManager::GetLocalizedValue("UNLOCK_OUTFIT");
        case 3: return Zarvo::LocalizationManager::GetLocalizedValue("UNLOCK_SUPPORTERS");
        default: return "";
    }
}

int Ranking::CountryScoreData::Compare(const CountryScoreData& c1, const CountryScoreData& c2) {
    return c1.points > c2.points ? -1 : 1;
}
