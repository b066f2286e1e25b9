#include "server/Router.h"

#include <boost/beast/http/verb.hpp>
#include <chrono>
#include <vector>

namespace PelotrixRanking {
namespace {

namespace http = boost::beast::http;
namespace ip = boost::asio::ip;

// Segments are bounded so no hostile path reaches the service.
constexpr std::size_t MAX_CODE_CHARS = 16;
constexpr std::size_t MAX_POINTS_CHARS = 32;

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

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

Router::Router(RankingService& service, FairUse& fairUse, const AddressRanges& proxies, const StaticFiles* webFiles)
    : m_service(service), m_fairUse(fairUse), m_proxies(proxies), m_webFiles(webFiles) {}

void Router::Handle(const Request& request, const ip::address& peer, Done done) {
    std::string_view target = request.target();
    std::string_view path = target.substr(0, target.find('?'));
    bool api = path == "/healthz" || path.starts_with("/country/") || path.starts_with("/score/");
    if (request.method() == http::verb::get && api) {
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

void Router::Put(const Request& request, std::string_view path, const ip::address& peer, Done& done) {
    std::vector<std::string_view> score = Segments(path, "/score/save/");
    if (score.size() != 2 || !Fits(score[0], MAX_CODE_CHARS) || !Fits(score[1], MAX_POINTS_CHARS)) {
        return done({ErrorReply(404)});
    }
    if (std::optional<FairUse::Clock::duration> wait = m_fairUse.Take(ClientOf(request, peer))) {
        auto seconds = std::chrono::ceil<std::chrono::seconds>(*wait).count();
        Reply refused = RankingService::Error(429, "too many scores from this address, try again later");
        refused.headers.emplace_back("Retry-After", std::to_string(std::max<long long>(1, seconds)));
        return done({refused});
    }
    m_service.SaveScore(score[0], score[1], request.body(), [done](Reply reply) { done({std::move(reply)}); });
}

ip::address Router::ClientOf(const Request& request, const ip::address& peer) const {
    ip::address client = Canonical(peer);
    auto forwarded = request.find("X-Forwarded-For");
    if (forwarded == request.end() || !m_proxies.Contains(client)) {
        return client;
    }
    // Walks back from the nearest hop while the hops are trusted proxies.
    std::string_view hops = forwarded->value();
    while (m_proxies.Contains(client) && !hops.empty()) {
        std::size_t comma = hops.rfind(',');
        std::string_view hop = Trimmed(comma == std::string_view::npos ? hops : hops.substr(comma + 1));
        hops = comma == std::string_view::npos ? std::string_view() : hops.substr(0, comma);
        boost::system::error_code error;
        ip::address address = ip::make_address(hop, error);
        if (error) {
            break;  // what a trusted proxy passed on unreadably: its own address stands
        }
        client = Canonical(address);
    }
    return client;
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
