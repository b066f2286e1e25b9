#pragma once

#include "server/Catalogue.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace PelotrixRanking {

/// Totals are kept in 64 bits; the game reads 32, so answers stop at the largest 32-bit value.
uint32_t SaturatedPoints(uint64_t total);

/// The record the game maps: code, name, points, population, threshold1..3.
nlohmann::json CountryRecord(const CountryInfo& country, uint64_t total);

/// Every country's record, most points first (catalogue order among equals).
nlohmann::json StandingsRecords(const std::vector<uint64_t>& totals);

}  // namespace PelotrixRanking
