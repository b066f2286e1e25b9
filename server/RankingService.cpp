#include "server/RankingService.h"

#include "server/CountryRecord.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace PelotrixRanking {

RankingService::RankingService(const Standings& standings, ScoreWriter& writer, uint32_t maxPoints)
    : m_standings(standings), m_writer(writer), m_maxPoints(maxPoints) {}

Reply RankingService::GetCountry(std::string_view code) const {
    std::optional<std::size_t> country = FindCountry(code);
    if (!country) {
        return Error(404, "unknown country code");
    }
    return {200, CountryRecord(Countries()[*country], m_standings.Total(*country)).dump()};
}

Reply RankingService::AllCountries() const {
    return {200, StandingsRecords(m_standings.Totals()).dump()};
}

Reply RankingService::SaveScore(std::string_view code, std::string_view pointsText, std::string_view body) {
    std::optional<std::size_t> country = FindCountry(code);
    if (!country) {
        return Error(404, "unknown country code");
    }
    std::optional<uint32_t> points = ParsePoints(pointsText);
    if (!points) {
        return Error(400, "points must be a decimal integer from 0 to " + std::to_string(m_maxPoints));
    }
    if (body.size() > MAX_BODY_BYTES) {
        return Error(413, "body too large");
    }
    if (!BodyMatches(body, code, *points)) {
        return Error(400, "body must be a JSON object with the code and points of the URL");
    }
    try {
        uint64_t total = m_writer.Add({*country, *points});
        return {200, CountryRecord(Countries()[*country], total).dump()};
    } catch (const StoreError& error) {
        std::fprintf(stderr, "score not saved: %s\n", error.what());
        return Error(503, "score not saved, try again");
    }
}

Reply RankingService::Error(int status, std::string_view message) {
    return {status, nlohmann::json{{"error", message}}.dump()};
}

std::optional<uint32_t> RankingService::ParsePoints(std::string_view text) const {
    if (text.empty()) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<uint64_t>(digit - '0');
        if (value > m_maxPoints) {
            return std::nullopt;
        }
    }
    return static_cast<uint32_t>(value);
}

bool RankingService::BodyMatches(std::string_view body, std::string_view code, uint32_t points) {
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (!parsed.is_object()) {
        return false; // also what a parse error (bad JSON, bad UTF-8) gives
    }
    auto bodyCode = parsed.find("code");
    auto bodyPoints = parsed.find("points");
    return bodyCode != parsed.end() && bodyCode->is_string() && bodyCode->get_ref<const std::string&>() == code &&
           bodyPoints != parsed.end() && bodyPoints->is_number_unsigned() && bodyPoints->get<uint64_t>() == points;
}

} // namespace PelotrixRanking
