/*
 * Turns ranking records into JSON text and back. Each reader runs its work inside Refusing, and
 * the helpers below it throw Refused at the first mismatch, which comes out as an empty optional
 * with the reason in `error`. ToRecord maps one country for both the single and the list reader.
 * ReadStandings checks the bare array, wraps it and hands it to ReadCountriesScores. `error` is
 * written on refusal alone, so on success it keeps whatever the caller had in it.
 */
#include "countries/RankingJson.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace RankingJson {
namespace {

using nlohmann::json;

/// Thrown inside this file only, turned into `error` at its edge.
struct Refused {
    std::string reason;
};

void ReadText(const json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_string()) throw Refused{std::string(key) + " is not a string"};
    out = it->get<std::string>();
}

// The value is read through 64 bits before the range check: 4294967296 is refused as too large,
// where a direct 32-bit read would wrap it to 0. Both -1 and 57.0 fail the unsigned test, since
// the library parses them as signed and floating-point numbers.
void ReadUInt32(const json& object, const char* key, std::uint32_t& out) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_number_unsigned()) throw Refused{std::string(key) + " is not a non-negative integer"};
    const auto value = it->get<std::uint64_t>();
    if (value > std::numeric_limits<std::uint32_t>::max()) throw Refused{std::string(key) + " is too large"};
    out = static_cast<std::uint32_t>(value);
}

Ranking::CountryScoreData ToRecord(const json& object) {
    if (!object.is_object()) throw Refused{"a record is not an object"};
    Ranking::CountryScoreData record;
    ReadText(object, "code", record.code);
    ReadText(object, "name", record.name);
    ReadUInt32(object, "points", record.points);
    ReadUInt32(object, "population", record.population);
    ReadUInt32(object, "threshold1", record.threshold1);
    ReadUInt32(object, "threshold2", record.threshold2);
    ReadUInt32(object, "threshold3", record.threshold3);
    return record;
}

json Parse(const std::string& text) {
    // The `false` turns parse exceptions off; bad text then yields a discarded value, which has to
    // be tested before use.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) throw Refused{"not JSON"};
    return parsed;
}

template <class Read>
auto Refusing(std::string& error, Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const Refused& refused) {
        error = refused.reason;
    } catch (const json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace

std::string Write(const Ranking::PutScoreData& data) {
    nlohmann::ordered_json body;
    body["code"] = data.code;
    body["points"] = data.points;
    return body.dump();
}

std::optional<Ranking::CountryScoreData> ReadCountryScore(const std::string& text, std::string& error) {
    return Refusing(error, [&text] { return ToRecord(Parse(text)); });
}

std::optional<Ranking::CountriesScoresData> ReadCountriesScores(const std::string& text, std::string& error) {
    return Refusing(error, [&text] {
        const json parsed = Parse(text);
        if (!parsed.is_object()) throw Refused{"not an object"};
        Ranking::CountriesScoresData data;
        const auto scores = parsed.find("m_scores");
        if (scores == parsed.end()) return data;
        if (!scores->is_array()) throw Refused{"the standings are not a list"};
        // One bad record refuses the whole list, because the throw leaves the loop and the partly
        // filled `data` is dropped.
        for (const json& item : *scores) data.m_scores.push_back(ToRecord(item));
        return data;
    });
}

std::optional<Ranking::CountriesScoresData> ReadStandings(const std::string& body, std::string& error) {
    // accept must come first: parse throws on bad text, and no Refusing surrounds this check.
    if (!json::accept(body) || !json::parse(body).is_array()) {
        error = "the standings are not a JSON array";
        return std::nullopt;
    }
    return ReadCountriesScores("{ \"m_scores\": " + body + "}", error);
}

}  // namespace RankingJson
