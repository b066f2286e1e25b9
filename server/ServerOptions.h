#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace PelotrixRanking {

/// A command line the server cannot run with; what() says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The server's command line.
struct ServerOptions {
    std::string listen = "127.0.0.1";
    int port = 8443;                    ///< 0 picks a free port
    std::filesystem::path certificate;  ///< PEM chain, required
    std::filesystem::path key;          ///< PEM private key, required
    std::filesystem::path dataDir = ".";
    uint32_t maxPoints = 100000;        ///< largest score one round may add
    int threads = 128;                  ///< connections served at once (each keep-alive client holds one)
    int timeoutSeconds = 5;             ///< per read or write; a stalled client is dropped after it

    /// Throws UsageError on an unknown option, a missing value or a value out of range.
    static ServerOptions Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

} // namespace PelotrixRanking
