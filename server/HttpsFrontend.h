#pragma once

#include "server/AddressRange.h"
#include "server/ConnectionLimits.h"
#include "server/Router.h"
#include "server/ServerOptions.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <functional>

namespace PelotrixRanking {

/// The HTTPS face of the service (TLS 1.2 or newer): asynchronous, so a connection holds no thread.
/// Connections over the per-address or total limit are closed at accept, before any TLS work.
class HttpsFrontend {
public:
    /// Throws std::runtime_error when the certificate or key cannot be loaded.
    HttpsFrontend(Router& router, const ServerOptions& options, const AddressRanges& proxies);

    /// Binds the listening socket; answers the port (the chosen one when the options say 0).
    /// Throws std::runtime_error when the address cannot be bound.
    int Bind();
    /// Serves on the options' number of threads until Stop().
    void Run();
    /// Safe from any thread.
    void Stop();
    /// Runs work on one of the serving threads.
    void Post(std::function<void()> work);

private:
    void Accept();
    void Accepted(boost::asio::ip::tcp::socket socket);

    Router& m_router;
    const ServerOptions& m_options;
    boost::asio::ssl::context m_tls;
    ConnectionLimits m_limits;
    // Last, so pending handlers and the connections they hold go before what they refer to.
    boost::asio::io_context m_io;
    boost::asio::ip::tcp::acceptor m_acceptor;
    boost::asio::steady_timer m_acceptRetry;
};

}  // namespace PelotrixRanking
