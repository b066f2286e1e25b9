#pragma once
#include <optional>
#include <string>

#include "countries/Ranking.h"

/// The ranking server's JSON, mapped onto the client's records by key. Keys a record
/// lacks are ignored and missing keys keep their defaults; anything else that is not
/// the expected shape (bad JSON, wrong types, numbers outside 0 to 4294967295) is
/// refused whole, with the reason in `error`.
namespace RankingJson {

/// Compact text, code first: {"code":"DZ","points":57}.
std::string Write(const Ranking::PutScoreData& data);

std::optional<Ranking::CountryScoreData> ReadCountryScore(const std::string& text, std::string& error);
std::optional<Ranking::CountriesScoresData> ReadCountriesScores(const std::string& text, std::string& error);

}  // namespace RankingJson
