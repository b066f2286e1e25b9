#pragma once

#include "server/ConnectionLimits.h"
#include "server/LiveSettings.h"
#include "server/Router.h"
#include "server/ServerOptions.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <chrono>
#include <memory>
#include <optional>

namespace PelotrixRanking {

/// One client's TLS connection: handshake, then requests one after the other, each answered before
/// the next is read, so pipelined requests are answered in order. Every step has a deadline. The
/// settings it was accepted with hold for its whole life.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, std::shared_ptr<const Settings> settings, Router& router,
                   std::unique_ptr<ConnectionLimits::Slot> slot);

    void Start();

private:
    using Clock = std::chrono::steady_clock;
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    void AwaitRequest(Duration wait);
    void ReadHeader();
    void ReadBody();
    void Route();
    void Respond(Answer answer);
    void SendReply(const Reply& reply, bool keepAlive);
    void SendFile(const StaticFiles::File& file, bool keepAlive);
    template <class Response>
    void Send(Response response);
    void Sent(boost::beast::error_code error, bool keepAlive);
    /// A request that cannot be read to its end: answered when the failure has a status, then closed.
    void Refuse(boost::beast::error_code error);
    void Close();
    /// Logs the request line once its answer is known.
    void Logged(int status);

    std::shared_ptr<const Settings> m_settings;  ///< first, so the TLS context outlives the stream
    const ServerOptions& m_options;
    boost::beast::ssl_stream<boost::beast::tcp_stream> m_stream;
    Router& m_router;
    std::unique_ptr<ConnectionLimits::Slot> m_slot;
    boost::asio::ip::address m_peer;
    boost::beast::flat_buffer m_buffer;
    std::optional<Parser> m_parser;
    std::shared_ptr<void> m_response;  ///< kept alive while it is written
    Clock::time_point m_started;
};

}  // namespace PelotrixRanking
