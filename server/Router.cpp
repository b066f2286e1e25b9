/*
 * Picks a route from the path and method, and hands its answer to the caller's callback. Reads and
 * refusals call it before Handle returns; an accepted score is first charged to the client's
 * points budget, then passed to the service, which may call it later from the writer's thread.
 * Each branch returns right after answering or handing over, which keeps it to one call per
 * request. Paths outside the API go to the web files if there are any.
 */
#include "server/Router.h"

#include "server/ForwardedFor.h"

#include <boost/beast/http/verb.hpp>
#include <chrono>
#include <vector>

namespace PelotrixRanking {
namespace {

namespace http = boost::beast::http;
namespace ip = boost::asio::ip;

// Segments are bounded so no hostile path reaches the service.
constexpr std::size_t MAX_CODE_CHARS = 16;
// Longer than the 10 digits a uint32_t can need, so a number that is merely too large still
// reaches the service and gets its 400; past 32 characters it is a 404.
constexpr std::size_t MAX_POINTS_CHARS = 32;

// "/score/save/FR/12" with prefix "/score/save/" gives "FR" and "12". A trailing slash adds an
// empty third segment, because the loop also runs at start == path.size(), so callers that count
// segments refuse it. The results are views into path.
std::vector<std::string_view> Segments(std::string_view path, std::string_view prefix) {
    std::vector<std::string_view> segments;
    if (!path.starts_with(prefix)) {
        return segments;
    }
    path.remove_prefix(prefix.size());
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = std::min(path.find('/', start), path.size());
        segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

bool Fits(std::string_view segment, std::size_t maxChars) { return !segment.empty() && segment.size() <= maxChars; }

}  // namespace

Router::Router(RankingService& service, PointsBudget& budget, const LiveSettings& settings, const StaticFiles* webFiles)
    : m_service(service), m_budget(budget), m_settings(settings), m_webFiles(webFiles) {}

void Router::Handle(const Request& request, const ip::address& peer, Done done) {
    std::string_view target = request.target();
    std::string_view path = target.substr(0, target.find('?'));
    // These prefixes belong to the API even where no route matches, so "/country/x" gets a JSON
    // 404 and is not looked up among the web files.
    bool api = path == "/healthz" || path.starts_with("/country/") || path.starts_with("/score/");
    // HEAD answers as GET does; the connection leaves the body out.
    if ((request.method() == http::verb::get || request.method() == http::verb::head) && api) {
        return Get(path, done);
    }
    if (request.method() == http::verb::put && api) {
        return Put(request, path, peer, done);
    }
    if (!api && m_webFiles) {
        return WebFile(request, done);
    }
    done({ErrorReply(404)});
}

void Router::Get(std::string_view path, Done& done) {
    if (path == "/country/all") {
        return done({m_service.AllCountries()});
    }
    if (path == "/healthz") {
        return done({m_service.Health()});
    }
    std::vector<std::string_view> code = Segments(path, "/country/get/");
    if (code.size() == 1 && Fits(code[0], MAX_CODE_CHARS)) {
        return done({m_service.GetCountry(code[0])});
    }
    done({ErrorReply(404)});
}

void Router::WebFile(const Request& request, Done& done) {
    // Looked up before the method is checked, so a missing file is 404 for every method and 405 is
    // kept for files that exist. Find gets the whole target, query included.
    std::optional<StaticFiles::File> file = m_webFiles->Find(
        {request.target(), request[http::field::accept_encoding], request[http::field::if_none_match]});
    if (!file) {
        return done({ErrorReply(404)});
    }
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
        Reply refused = ErrorReply(405);
        refused.headers.emplace_back("Allow", "GET, HEAD");
        return done({refused});
    }
    int status = file->status;
    done({{status, ""}, std::move(file)});
}

// The charge comes before SaveScore checks the country and the body, and is not returned here if
// those are refused.
void Router::Put(const Request& request, std::string_view path, const ip::address& peer, Done& done) {
    std::vector<std::string_view> score = Segments(path, "/score/save/");
    if (score.size() != 2 || !Fits(score[0], MAX_CODE_CHARS) || !Fits(score[1], MAX_POINTS_CHARS)) {
        return done({ErrorReply(404)});
    }
    // Points the service refuses cost nothing: it answers why.
    if (std::optional<uint32_t> points = m_service.ParsePoints(score[1])) {
        if (std::optional<Reply> refused = Spend(request, peer, *points)) {
            return done({std::move(*refused)});
        }
    }
    // done is copied into the callback because the reference points at Handle's parameter, which
    // may be gone when the writer answers.
    m_service.SaveScore(score[0], score[1], request.body(), [done](Reply reply) { done({std::move(reply)}); });
}

std::optional<Reply> Router::Spend(const Request& request, const ip::address& peer, uint32_t points) {
    // Holding the shared_ptr keeps this one set of settings alive for the whole call, for both the
    // proxies and the budget.
    std::shared_ptr<const Settings> settings = m_settings.Current();
    std::optional<ip::address> client = ForwardedClient(request, peer, settings->proxies);
    if (!client) {
        return RankingService::Error(400, "X-Forwarded-For names a hop that is no address");
    }
    // An empty result means the points were taken; a value is how long the client has to wait.
    std::optional<PointsBudget::Clock::duration> wait =
        m_budget.Spend(settings->Points(), *client, points, PointsBudget::Clock::now());
    if (!wait) {
        return std::nullopt;
    }
    // Rounded up so that a client does not return too early: 1.2 s becomes 2, and a wait of zero
    // still says 1.
    auto seconds = std::chrono::ceil<std::chrono::seconds>(*wait).count();
    Reply refused = RankingService::Error(429, "too many points from this network, try again later");
    refused.headers.emplace_back("Retry-After", std::to_string(std::max<long long>(1, seconds)));
    return refused;
}

Reply Router::ErrorReply(int status) {
    switch (status) {
        case 400: return RankingService::Error(status, "bad request");
        case 404: return RankingService::Error(status, "no such route");
        case 405: return RankingService::Error(status, "method not allowed");
        case 413: return RankingService::Error(status, "body too large");
        case 414: return RankingService::Error(status, "path too long");
        case 431: return RankingService::Error(status, "headers too large");
        default: return RankingService::Error(status, status < 500 ? "request refused" : "internal error");
    }
}

}  // namespace PelotrixRanking
