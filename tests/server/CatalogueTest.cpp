// The catalogue and the rule that sets each country's level thresholds.

#include "server/Catalogue.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace PelotrixRanking {
namespace {

// Checks the fixed list of countries, the lookup by code and the rule that turns a population into
// three level thresholds. The lookup answers an empty optional for a code it does not know, and
// the thresholds grow in proportion to the population above a floor.
TEST(CatalogueTest, HoldsTheGames34CodesOnce) {
    std::set<std::string_view> codes;
    for (const CountryInfo& country : Countries()) {
        EXPECT_EQ(country.code.size(), 2u) << country.name;
        codes.insert(country.code);
    }
    EXPECT_EQ(codes.size(), 34u);
    // These codes are the game's own and differ from ISO 3166, where GA is Gabon and GM is Gambia.
    // That is why GM must be unknown below.
    EXPECT_EQ(Countries()[*FindCountry("GA")].name, "Gambia");
    EXPECT_EQ(Countries()[*FindCountry("GB")].name, "Gabon");
    EXPECT_FALSE(FindCountry("GM"));
    EXPECT_FALSE(FindCountry("dz"));
    EXPECT_FALSE(FindCountry(""));
}

TEST(CatalogueTest, LevelsCostTheSamePerInhabitantAboveTheFloor) {
    Thresholds nigeria = ThresholdsFor(223'800'000);
    Thresholds gabon = ThresholdsFor(2'400'000);
    for (std::size_t level = 0; level < 3; ++level) {
        // Dividing by the population must give the same cost for both, though one country has
        // about 93 times the inhabitants of the other.
        EXPECT_DOUBLE_EQ(nigeria[level] / 223'800'000.0, gabon[level] / 2'400'000.0) << level;
    }
}

TEST(CatalogueTest, SmallCountriesNeedAsMuchAsOneOfAMillion) {
    EXPECT_EQ(ThresholdsFor(600'000), ThresholdsFor(1'000'000));
    // Even a population of zero gets the thresholds of a million, so no level is ever free.
    EXPECT_EQ(ThresholdsFor(0), ThresholdsFor(1'000'000));
}

TEST(CatalogueTest, EveryCountryHasRisingThresholds) {
    for (const CountryInfo& country : Countries()) {
        Thresholds thresholds = ThresholdsFor(country.population);
        EXPECT_GT(thresholds[0], 0u) << country.name;
        EXPECT_LT(thresholds[0], thresholds[1]) << country.name;
        EXPECT_LT(thresholds[1], thresholds[2]) << country.name;
    }
}

}  // namespace
}  // namespace PelotrixRanking
