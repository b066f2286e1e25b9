#pragma once

#include "server/ScoreWriter.h"
#include "server/Standings.h"
#include "server/StandingsRefresher.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace PelotrixRanking {

/// A status, its JSON body and any headers the answer needs besides.
struct Reply {
    int status;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers = {};
};

/// What the routes answer, independent of the transport.
class RankingService {
public:
    using Answer = std::function<void(Reply)>;

    RankingService(const Standings& standings, ScoreWriter& writer, const StandingsRefresher& refresher,
                   uint32_t maxPoints, std::size_t maxBodyBytes);

    Reply GetCountry(std::string_view code) const;
    Reply AllCountries() const;
    /// 200 while the store answers reads and takes scores, 503 when it does not.
    Reply Health() const;
    /// Adds the score when the URL and the body agree; a refusal changes no total. `answer` is
    /// called once: at once for a refusal, on the writer's thread after the commit otherwise.
    void SaveScore(std::string_view code, std::string_view pointsText, std::string_view body, Answer answer);
    /// The points of an upload's URL, or none when SaveScore refuses them.
    std::optional<uint32_t> ParsePoints(std::string_view text) const;

    /// {"error": message} with the given status.
    static Reply Error(int status, std::string_view message);

private:
    static bool BodyMatches(std::string_view body, std::string_view code, uint32_t points);
    /// Standings older than allowed say how old (the store stopped answering).
    void AddAge(Reply& reply) const;

    const Standings& m_standings;
    ScoreWriter& m_writer;
    const StandingsRefresher& m_refresher;
    uint32_t m_maxPoints;
    std::size_t m_maxBodyBytes;
};

}  // namespace PelotrixRanking
