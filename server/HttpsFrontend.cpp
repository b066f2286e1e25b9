/*
 * Listens on one TCP port and turns each admitted socket into an HttpConnection, with several
 * threads sharing one io_context. Bind opens the port and must come before Run, which queues the
 * first accept; each accept's handler then queues the next, at once or after a short wait on
 * failure. Accepted either closes the socket or hands it on with its settings and slot. Stop makes
 * the loops return, so Run can join its threads.
 */
#include "server/HttpsFrontend.h"

#include "server/HttpConnection.h"
#include "server/Log.h"
#include "server/TlsContext.h"

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <stdexcept>
#include <thread>
#include <vector>

namespace PelotrixRanking {
namespace {

namespace net = boost::asio;
using tcp = net::ip::tcp;

// Accepting fails when the process runs out of descriptors; try again soon rather than spin.
constexpr auto ACCEPT_RETRY = std::chrono::milliseconds(50);

/// A warning that may repeat many times a second under attack is logged every ten seconds at most.
class Occasional {
public:
    bool Due() {
        int64_t now = std::chrono::steady_clock::now().time_since_epoch() / std::chrono::seconds(10);
        // Time is cut into fixed ten-second windows: 12 s and 19 s both give 1. The atomic
        // exchange lets only one of several threads entering a new window see the old number, so
        // one logs.
        return m_last.exchange(now) != now;
    }

private:
    std::atomic<int64_t> m_last{0};
};

Occasional g_acceptFailures;
Occasional g_refusals;
Occasional g_roomMade;

// A numeric address, or the first address the name resolves to.
net::ip::address ListenAddress(const std::string& listen, boost::system::error_code& error) {
    net::ip::address address = net::ip::make_address(listen, error);
    if (!error) {
        return address;
    }
    net::io_context io;
    tcp::resolver resolver(io);
    // Blocks on its own io_context, so no serving thread is needed yet. The result overwrites the
    // parse error, so a name that resolves counts as success.
    auto results = resolver.resolve(listen, "", error);
    return error || results.empty() ? address : results.begin()->endpoint().address();
}

}  // namespace

HttpsFrontend::HttpsFrontend(Router& router, const LiveSettings& settings)
    : m_router(router),
      m_settings(settings),
      m_io(settings.Current()->options.threads),
      m_acceptor(m_io),
      m_acceptRetry(m_io) {}

int HttpsFrontend::Bind() {
    const ServerOptions& options = m_settings.Current()->options;
    boost::system::error_code error;
    net::ip::address address = ListenAddress(options.listen, error);
    tcp::endpoint endpoint(address, static_cast<unsigned short>(options.port));
    if (!error) m_acceptor.open(endpoint.protocol(), error);
    // Has to be set before bind to have an effect on it.
    if (!error) m_acceptor.set_option(net::socket_base::reuse_address(true), error);
    if (!error) m_acceptor.bind(endpoint, error);
    if (!error) m_acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error) {
        throw std::runtime_error("cannot listen on " + options.listen + ":" + std::to_string(options.port) + ": " +
                                 error.message());
    }
    return m_acceptor.local_endpoint().port();
}

void HttpsFrontend::Run() {
    // Queued before any loop starts, because run() returns at once when the io_context has no
    // work.
    Accept();
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread serves too: with 4 threads, 3 are started here.
    for (int i = 1; i < m_settings.Current()->options.threads; ++i) {
        threads.emplace_back([this] { m_io.run(); });
    }
    m_io.run();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void HttpsFrontend::Stop() { m_io.stop(); }

void HttpsFrontend::Post(std::function<void()> work) { net::post(m_io, std::move(work)); }

void HttpsFrontend::Accept() {
    // Each socket gets its own strand, so handlers run through its executor never overlap, though
    // several threads run the loop.
    m_acceptor.async_accept(net::make_strand(m_io), [this](boost::system::error_code error, tcp::socket socket) {
        if (!error) {
            Accepted(std::move(socket));
            return Accept();
        }
        if (g_acceptFailures.Due()) {
            Log::Warn("cannot accept connections: " + error.message());
        }
        m_acceptRetry.expires_after(ACCEPT_RETRY);
        m_acceptRetry.async_wait([this](boost::system::error_code) { Accept(); });
    });
}

void HttpsFrontend::Accepted(tcp::socket socket) {
    boost::system::error_code error;
    net::ip::address peer = Canonical(socket.remote_endpoint(error).address());
    // Taken once, so a reload in between cannot mix the limits checked here with other settings
    // for the connection.
    std::shared_ptr<const Settings> settings = m_settings.Current();
    const ServerOptions& options = settings->options;
    ConnectionLimits::Admission admitted;
    if (!error) {
        admitted = m_limits.Admit(peer, options.maxConnectionsPerAddress, options.maxConnections,
                                  settings->proxies.Contains(peer));
    }
    if (!admitted.slot) {
        if (g_refusals.Due()) {
            Log::Warn("connections refused: too many open (from " + peer.to_string() + " or in total)");
        }
        socket.close(error);
        return;
    }
    // madeRoom is tested first, so an ordinary admission does not use up the window's one warning.
    if (admitted.madeRoom && g_roomMade.Due()) {
        Log::Warn("at the connection limit: connections waiting longest for a request are closed to admit others");
    }
    socket.set_option(tcp::no_delay(true), error);
    std::make_shared<HttpConnection>(std::move(socket), std::move(settings), m_router, std::move(admitted.slot))
        ->Start();
}

}  // namespace PelotrixRanking
