// The ranking service behind the routes, fed what a client may put in the path and the body:
// every answer is a JSON body, a refused score changes no total, and an accepted one adds
// exactly its points to its own country.
//
// Input: the route ("get", "all" or "save"), then the code, the points and the body, each on
// its own line; the body is everything after the third line break.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "server/Catalogue.h"
#include "server/CountryRecord.h"
#include "server/RankingService.h"
#include "server/ScoreWriter.h"
#include "server/Standings.h"
#include "server/StandingsRefresher.h"
#include "server/TotalsStore.h"

#include <future>

namespace {

using namespace PelotrixRanking;
using nlohmann::json;

constexpr uint32_t kMaxPoints = 100000;

/// The service on a store of its own for the whole run.
struct Server {
    std::string url = "sqlite:" + Fuzz::ScratchDir() + "/ranking.sqlite";
    Standings standings{OpenStore(url)->LoadTotals()};
    StandingsRefresher refresher{OpenStore(url), standings, std::chrono::seconds(1)};
    ScoreWriter writer{OpenStore(url), standings};
    RankingService service{standings, writer, refresher, kMaxPoints, 1024};

    /// Waits for the commit, as the front end's connection does.
    Reply SaveScore(std::string_view code, std::string_view points, std::string_view body) {
        std::promise<Reply> answered;
        service.SaveScore(code, points, body, [&answered](Reply reply) { answered.set_value(std::move(reply)); });
        return answered.get_future().get();
    }
};

Server& TheServer() {
    static Server server;
    return server;
}

/// The text up to the next line break, which is dropped; all that is left when there is none.
std::string_view NextLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

json AnswerOf(const Reply& reply) {
    json body = json::parse(reply.body, nullptr, false);
    Fuzz::Require(!body.is_discarded(), "every answer is JSON");
    return body;
}

void CheckRecordOf(const json& record, std::size_t country, uint64_t total) {
    Fuzz::Require(record == CountryRecord(Countries()[country], total), "a 200 answers the country's own record");
}

void GetCountry(Server& server, std::string_view code) {
    const Reply reply = server.service.GetCountry(code);
    const json answer = AnswerOf(reply);
    const auto country = FindCountry(code);
    Fuzz::Require(reply.status == (country ? 200 : 404), "a known code answers 200, any other 404");
    if (country) CheckRecordOf(answer, *country, server.standings.Total(*country));
}

void AllCountries(Server& server) {
    const Reply reply = server.service.AllCountries();
    Fuzz::Require(reply.status == 200 && AnswerOf(reply).size() == Countries().size(),
                  "the standings list every country");
}

/// The points of a body that names this code, or none.
std::optional<uint64_t> PointsSent(std::string_view body, std::string_view code) {
    const json sent = json::parse(body, nullptr, false);
    if (!sent.is_object() || !sent.contains("code") || !sent.contains("points")) return std::nullopt;
    const json& sentCode = sent["code"];
    const json& sentPoints = sent["points"];
    if (!sentCode.is_string() || sentCode.get<std::string>() != code || !sentPoints.is_number_unsigned())
        return std::nullopt;
    return sentPoints.get<uint64_t>();
}

void SaveScore(Server& server, std::string_view code, std::string_view points, std::string_view body) {
    const std::vector<uint64_t> before = server.standings.Totals();
    const Reply reply = server.SaveScore(code, points, body);
    const json answer = AnswerOf(reply);
    std::vector<uint64_t> expected = before;
    if (reply.status == 200) {
        const auto country = FindCountry(code);
        const auto sent = PointsSent(body, code);
        Fuzz::Require(country && sent, "only a known code with a body naming it takes a score");
        // Only digits get this far, so the URL's points read as a plain number.
        Fuzz::Require(*sent == std::stoull(std::string(points)) && *sent <= kMaxPoints,
                      "a score taken is the URL's and the body's, within the limit");
        expected[*country] += *sent;
        CheckRecordOf(answer, *country, expected[*country]);
    } else {
        Fuzz::Require(reply.status == 400 || reply.status == 404 || reply.status == 413, "a refusal is a 4xx");
    }
    Fuzz::Require(server.standings.Totals() == expected, "a refusal changes no total, a score only its country's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Server& server = TheServer();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view route = NextLine(rest);
    const std::string_view code = NextLine(rest);
    if (route == "get") GetCountry(server, code);
    if (route == "all") AllCountries(server);
    if (route == "save") {
        const std::string_view points = NextLine(rest);
        SaveScore(server, code, points, rest);
    }
    return 0;
}
