#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace PelotrixRanking {

/// One country the server ranks; the codes are the ones the game sends, not always ISO.
struct CountryInfo {
    std::string_view code;
    std::string_view name;
    uint32_t population;
};

/// Points at which a country leaves levels 1, 2 and 3.
using Thresholds = std::array<uint32_t, 3>;

/// The 34 countries, in the game's catalogue order.
std::span<const CountryInfo> Countries();

/// Index into Countries() of the country with this exact code, or none.
std::optional<std::size_t> FindCountry(std::string_view code);

/// Level thresholds: proportional to the population, with small countries counted as 1,000,000.
Thresholds ThresholdsFor(uint32_t population);

}  // namespace PelotrixRanking
