#pragma once

#include "server/LiveSettings.h"
#include "server/PointsBudget.h"
#include "server/RankingService.h"
#include "server/StaticFiles.h"

#include <boost/asio/ip/address.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <functional>
#include <optional>

namespace PelotrixRanking {

/// What a request gets: a JSON reply, or a static file.
struct Answer {
    Reply reply;
    std::optional<StaticFiles::File> file = std::nullopt;
};

/// Sends each request to its route: the game's three, /healthz, then the web files when there are any.
class Router {
public:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    using Done = std::function<void(Answer)>;

    /// webFiles may be null.
    Router(RankingService& service, PointsBudget& budget, const LiveSettings& settings, const StaticFiles* webFiles);

    /// `done` is called once, maybe on another thread (the writer's).
    void Handle(const Request& request, const boost::asio::ip::address& peer, Done done);

    /// The JSON error answer of a status, with the message the server uses for it.
    static Reply ErrorReply(int status);

private:
    void Get(std::string_view path, Done& done);
    void Put(const Request& request, std::string_view path, const boost::asio::ip::address& peer, Done& done);
    /// A file of the web root: GET and HEAD, 405 for other methods on it.
    void WebFile(const Request& request, Done& done);
    /// Takes the points from the client's budget; the refusal when it cannot.
    std::optional<Reply> Spend(const Request& request, const boost::asio::ip::address& peer, uint32_t points);

    RankingService& m_service;
    PointsBudget& m_budget;
    const LiveSettings& m_settings;
    const StaticFiles* m_webFiles;
};

}  // namespace PelotrixRanking
