/*
 * Turns a country code, points text and upload body into a status with a JSON body. Reads are
 * answered at once from the shared standings, and they still go out when the refresher reports
 * that the store does not answer. An upload passes a chain of checks and is then queued with the
 * writer, whose callback replies later. The objects behind the references must outlive the
 * service.
 */
#include "server/RankingService.h"

#include "server/CountryRecord.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace PelotrixRanking {

RankingService::RankingService(const Standings& standings, ScoreWriter& writer, const StandingsRefresher& refresher,
                               uint32_t maxPoints, std::size_t maxBodyBytes)
    : m_standings(standings),
      m_writer(writer),
      m_refresher(refresher),
      m_maxPoints(maxPoints),
      m_maxBodyBytes(maxBodyBytes) {}

Reply RankingService::GetCountry(std::string_view code) const {
    std::optional<std::size_t> country = FindCountry(code);
    if (!country) {
        return Error(404, "unknown country code");
    }
    Reply reply{200, CountryRecord(Countries()[*country], m_standings.Total(*country)).dump()};
    AddAge(reply);
    return reply;
}

Reply RankingService::AllCountries() const {
    Reply reply{200, StandingsRecords(m_standings.Totals()).dump()};
    AddAge(reply);
    return reply;
}

// Reads and commits can fail separately, so both are asked. The writer's empty probe commits can
// bring this back to 200 without an upload.
Reply RankingService::Health() const {
    if (!m_refresher.StoreAnswers()) {
        return Error(503, "the store does not answer");
    }
    if (!m_writer.CommitsSucceed()) {
        return Error(503, "scores cannot be saved");
    }
    return {200, R"({"status":"ok"})"};
}

// Whole seconds, rounded down: 1999 ms gives an Age of 1.
void RankingService::AddAge(Reply& reply) const {
    if (!m_refresher.StoreAnswers()) {
        auto age = std::chrono::duration_cast<std::chrono::seconds>(m_standings.Age());
        reply.headers.emplace_back("Age", std::to_string(age.count()));
    }
}

void RankingService::SaveScore(std::string_view code, std::string_view pointsText, std::string_view body,
                               Answer answer) {
    std::optional<std::size_t> country = FindCountry(code);
    if (!country) {
        return answer(Error(404, "unknown country code"));
    }
    std::optional<uint32_t> points = ParsePoints(pointsText);
    if (!points) {
        return answer(Error(400, "points must be a decimal integer from 0 to " + std::to_string(m_maxPoints)));
    }
    // Tested before parsing, so the parser gets at most m_maxBodyBytes bytes.
    if (body.size() > m_maxBodyBytes) {
        return answer(Error(413, "body too large"));
    }
    if (!BodyMatches(body, code, *points)) {
        return answer(Error(400, "body must be a JSON object with the code and points of the URL"));
    }
    // The callback can run after the request is gone, so it keeps the country's index and not
    // code, which is only a view.
    m_writer.Add({*country, *points}, [country = *country, answer = std::move(answer)](std::optional<uint64_t> total) {
        if (!total) {
            return answer(Error(503, "score not saved, try again"));
        }
        answer({200, CountryRecord(Countries()[country], *total).dump()});
    });
}

Reply RankingService::Error(int status, std::string_view message) {
    return {status, nlohmann::json{{"error", message}}.dump()};
}

// The limit is tested after each digit, so value * 10 + 9 cannot overflow 64 bits. With a limit of
// 100, "0100" runs 0, 1, 10, 100 and passes, while "101" fails at its last digit.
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

// For points 12 the JSON number 12 matches; 12.0, -12 and the string "12" do not. The code must
// equal the URL's text byte for byte.
bool RankingService::BodyMatches(std::string_view body, std::string_view code, uint32_t points) {
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (!parsed.is_object()) {
        return false;  // also what a parse error (bad JSON, bad UTF-8) gives
    }
    auto bodyCode = parsed.find("code");
    auto bodyPoints = parsed.find("points");
    return bodyCode != parsed.end() && bodyCode->is_string() && bodyCode->get_ref<const std::string&>() == code &&
           bodyPoints != parsed.end() && bodyPoints->is_number_unsigned() && bodyPoints->get<uint64_t>() == points;
}

}  // namespace PelotrixRanking
