/*
 * Holds the fixed table of ranked countries and derives the points each needs per level. A row's
 * position doubles as the country's index: FindCountry yields it from a code, and StandingsRecords
 * uses it to pair totals with countries. Reordering the rows therefore changes which country a
 * given total belongs to.
 */
#include "server/Catalogue.h"

#include <algorithm>

namespace PelotrixRanking {
namespace {

// Populations: recent public estimates, rounded to 100,000.
constexpr std::array<CountryInfo, 34> COUNTRIES{{
    {"DZ", "Algeria", 45'600'000},      {"AO", "Angola", 36'700'000},     {"BF", "Burkina Faso", 22'700'000},
    {"BJ", "Benin", 13'700'000},        {"BI", "Burundi", 13'200'000},    {"CM", "Cameroon", 28'600'000},
    {"CV", "Cabo Verde", 600'000},      {"CO", "Comoros", 900'000},       {"CD", "DR Congo", 102'300'000},
    {"EG", "Egypt", 112'700'000},       {"ET", "Ethiopia", 126'500'000},  {"GE", "Equatorial Guinea", 1'700'000},
    {"GH", "Ghana", 34'100'000},        {"GN", "Guinea", 14'200'000},     {"GW", "Guinea-Bissau", 2'200'000},
    {"GB", "Gabon", 2'400'000},         {"GA", "Gambia", 2'800'000},      {"CI", "Ivory Coast", 28'900'000},
    {"KE", "Kenya", 55'100'000},        {"MG", "Madagascar", 30'300'000}, {"ML", "Mali", 23'300'000},
    {"MR", "Mauritania", 4'900'000},    {"MA", "Morocco", 37'800'000},    {"MW", "Malawi", 20'900'000},
    {"NA", "Namibia", 2'600'000},       {"NG", "Nigeria", 223'800'000},   {"SN", "Senegal", 17'800'000},
    {"ZA", "South Africa", 60'400'000}, {"SO", "Sudan", 48'100'000},      {"SL", "Sierra Leone", 8'800'000},
    {"TZ", "Tanzania", 67'400'000},     {"TN", "Tunisia", 12'500'000},    {"UG", "Uganda", 48'600'000},
    {"ZW", "Zimbabwe", 16'700'000},
}};

// Below this a country's few players would finish its levels almost at once.
constexpr uint32_t POPULATION_FLOOR = 1'000'000;

}  // namespace

std::span<const CountryInfo> Countries() { return COUNTRIES; }

// Scans linearly and compares case-sensitively, so "dz" finds nothing while "DZ" gives 0.
std::optional<std::size_t> FindCountry(std::string_view code) {
    auto it = std::find_if(COUNTRIES.begin(), COUNTRIES.end(), [code](const CountryInfo& c) { return c.code == code; });
    if (it == COUNTRIES.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - COUNTRIES.begin());
}

Thresholds ThresholdsFor(uint32_t population) {
    // One point per inhabitant reaches level 4; a twentieth and a quarter of that the levels before.
    uint32_t counted = std::max(population, POPULATION_FLOOR);
    // Cabo Verde's 600,000 is counted as 1,000,000 and gives 50,000, 250,000 and 1,000,000;
    // Egypt's 112,700,000 gives 5,635,000, 28,175,000 and 112,700,000. The floor also keeps the
    // three values nonzero and rising.
    return {counted / 20, counted / 4, counted};
}

}  // namespace PelotrixRanking
