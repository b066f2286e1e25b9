#pragma once

#include "server/ScoreWriter.h"
#include "server/Standings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace PelotrixRanking {

/// A status and its JSON body.
struct Reply {
    int status;
    std::string body;
};

/// What the three routes answer, independent of the transport.
class RankingService {
public:
    /// Bodies of score uploads are refused above this size.
    static constexpr std::size_t MAX_BODY_BYTES = 1024;

    RankingService(const Standings& standings, ScoreWriter& writer, uint32_t maxPoints);

    Reply GetCountry(std::string_view code) const;
    Reply AllCountries() const;
    /// Adds the score when the URL and the body agree; a refusal changes no total.
    Reply SaveScore(std::string_view code, std::string_view pointsText, std::string_view body);

    /// {"error": message} with the given status.
    static Reply Error(int status, std::string_view message);

private:
    std::optional<uint32_t> ParsePoints(std::string_view text) const;
    static bool BodyMatches(std::string_view body, std::string_view code, uint32_t points);

    const Standings& m_standings;
    ScoreWriter& m_writer;
    uint32_t m_maxPoints;
};

} // namespace PelotrixRanking
