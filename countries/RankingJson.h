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
/// The standings answer: a JSON array on its own, mapped through the wrapping
/// "{ \"m_scores\": " + body + "}". A body that only makes sense inside the wrapping
/// (text after the array, or a second "m_scores" key) is refused.
std::optional<Ranking::CountriesScoresData> ReadStandings(const std::string& body, std::string& error);

}  // namespace RankingJson
