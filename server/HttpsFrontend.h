#pragma once

#include "server/RankingService.h"
#include "server/ServerOptions.h"

#include <httplib.h>

namespace PelotrixRanking {

/// The HTTPS face of the service: the game's three routes plus /healthz, with timeouts,
/// body limits, JSON error bodies and one log line per request on stderr.
class HttpsFrontend {
public:
    /// Throws std::runtime_error when the certificate or key cannot be loaded.
    HttpsFrontend(RankingService& service, const ServerOptions& options);

    /// Binds the listening socket; answers the port (the chosen one when the options say 0).
    /// Throws std::runtime_error when the address cannot be bound.
    int Bind();
    /// Serves until Stop(); answers false when serving failed.
    bool Run();
    /// Safe from any thread.
    void Stop();

private:
    /// The library listens with a queue of 5; a burst of clients connecting at once would wait
    /// a second for a SYN retry. Linux lets a listening socket's queue grow by listening again.
    class Server : public httplib::SSLServer {
    public:
        using httplib::SSLServer::SSLServer;
        void WidenListenQueue();
    };

    void AddRoutes();
    void AddSafeguards();
    static void Answer(httplib::Response& response, const Reply& reply);

    RankingService& m_service;
    const ServerOptions& m_options;
    Server m_server;
};

} // namespace PelotrixRanking
