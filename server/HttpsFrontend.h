#pragma once

#include "server/ConnectionLimits.h"
#include "server/LiveSettings.h"
#include "server/Router.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <functional>

namespace PelotrixRanking {

/// The HTTPS face of the service (TLS 1.2 or newer): asynchronous, so a connection holds no thread.
/// Connections over the per-address limit are closed at accept, before any TLS work; at the total
/// limit the one waiting longest for a request is closed instead, when there is one. Each new
/// connection gets the settings in force when it is accepted.
class HttpsFrontend {
public:
    /// Where to listen and the number of threads are the first settings' for good.
    HttpsFrontend(Router& router, const LiveSettings& settings);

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
    const LiveSettings& m_settings;
    ConnectionLimits m_limits;
    // Last, so pending handlers and the connections they hold go before what they refer to.
    boost::asio::io_context m_io;
    boost::asio::ip::tcp::acceptor m_acceptor;
    boost::asio::steady_timer m_acceptRetry;
};

}  // namespace PelotrixRanking
