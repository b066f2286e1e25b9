/*
 * Builds the JSON records of countries and their standings from the catalogue and the 64-bit
 * totals.
 */
#include "server/CountryRecord.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace PelotrixRanking {

uint32_t SaturatedPoints(uint64_t total) {
    // Clamping comes before the narrowing cast, which would otherwise turn 4,294,967,296 into 0.
    return static_cast<uint32_t>(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max()));
}

nlohmann::json CountryRecord(const CountryInfo& country, uint64_t total) {
    Thresholds thresholds = ThresholdsFor(country.population);
    return {
        {"code", country.code},
        {"name", country.name},
        {"points", SaturatedPoints(total)},
        {"population", country.population},
        {"threshold1", thresholds[0]},
        {"threshold2", thresholds[1]},
        {"threshold3", thresholds[2]},
    };
}

nlohmann::json StandingsRecords(const std::vector<uint64_t>& totals) {
    std::vector<std::size_t> order(totals.size());
    // Sorts catalogue indices rather than totals, since each index must still find both its
    // country and its total. `totals` must follow catalogue order and be no longer than the
    // catalogue.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&totals](std::size_t a, std::size_t b) { return totals[a] > totals[b]; });
    nlohmann::json records = nlohmann::json::array();
    for (std::size_t index : order) {
        records.push_back(CountryRecord(Countries()[index], totals[index]));
    }
    return records;
}

}  // namespace PelotrixRanking
