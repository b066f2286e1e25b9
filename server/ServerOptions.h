#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace PelotrixRanking {

/// A command line or config file the server cannot run with; what() says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Duration = std::chrono::milliseconds;

/// The server's settings: the command line, over the config file named by --config.
struct ServerOptions {
    std::string listen = "127.0.0.1";
    int port = 8443;                    ///< 0 picks a free port
    std::filesystem::path certificate;  ///< PEM chain, required
    std::filesystem::path key;          ///< PEM private key, required
    std::filesystem::path dataDir = ".";
    std::string store;              ///< sqlite:PATH or postgresql://...; empty: dataDir/ranking.sqlite
    std::filesystem::path webRoot;  ///< static files served beside the API; empty: none
    uint32_t maxPoints = 10000;     ///< largest score one upload may add
    int threads = 4;                ///< threads running the network loop

    Duration handshakeDeadline{5'000};  ///< the TLS handshake
    Duration requestDeadline{10'000};   ///< the first request after the handshake, or one request's headers and body
    Duration idleDeadline{30'000};      ///< a keep-alive connection waiting for its next request
    std::size_t maxHeaderBytes = 16 * 1024;
    std::size_t maxHeaderFields = 100;
    std::size_t maxBodyBytes = 1024;
    std::size_t maxFileBytes = 64 * 1024 * 1024;  ///< largest static file served
    int maxConnectionsPerAddress = 32;
    int maxConnections = 2000;

    uint32_t pointsBurst = 20000;             ///< points one client network may upload at once; 0: no limit
    uint32_t pointsPerSecond = 1000;          ///< then this many more each second
    std::vector<std::string> trustedProxies;  ///< CIDR ranges whose X-Forwarded-For is believed

    Duration standingsMaxAge{1'000};  ///< how old the standings answered may be

    bool checkConfig = false;  ///< check the settings, certificate, key and store address, then exit
    bool help = false;
    bool version = false;

    /// Reads --config FILE first when given; throws UsageError on an unknown option,
    /// a missing value or a value out of range. With --help or --version nothing else is read.
    static ServerOptions Parse(const std::vector<std::string>& args);
    /// The --help text: every option and the environment variables read.
    static std::string Usage();

    /// The store's URL once defaults are applied.
    std::string StoreUrl() const;
};

}  // namespace PelotrixRanking
