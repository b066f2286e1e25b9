#include "server/ServerOptions.h"

#include <charconv>
#include <functional>
#include <limits>
#include <map>

namespace PelotrixRanking {
namespace {

uint64_t ParseNumber(const std::string& option, const std::string& text, uint64_t min, uint64_t max) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError(option + " wants a number from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", not '" + text + "'");
    }
    return value;
}

using Setter = std::function<void(ServerOptions&, const std::string& option, const std::string& value)>;

const std::map<std::string, Setter>& Setters() {
    static const std::map<std::string, Setter> setters{
        {"--listen", [](ServerOptions& o, auto&, auto& v) { o.listen = v; }},
        {"--port", [](ServerOptions& o, auto& n, auto& v) { o.port = static_cast<int>(ParseNumber(n, v, 0, 65535)); }},
        {"--cert", [](ServerOptions& o, auto&, auto& v) { o.certificate = v; }},
        {"--key", [](ServerOptions& o, auto&, auto& v) { o.key = v; }},
        {"--data-dir", [](ServerOptions& o, auto&, auto& v) { o.dataDir = v; }},
        {"--max-points",
         [](ServerOptions& o, auto& n, auto& v) {
             o.maxPoints = static_cast<uint32_t>(ParseNumber(n, v, 1, std::numeric_limits<uint32_t>::max()));
         }},
        {"--threads", [](ServerOptions& o, auto& n, auto& v) { o.threads = static_cast<int>(ParseNumber(n, v, 1, 4096)); }},
        {"--timeout",
         [](ServerOptions& o, auto& n, auto& v) { o.timeoutSeconds = static_cast<int>(ParseNumber(n, v, 1, 3600)); }},
    };
    return setters;
}

} // namespace

ServerOptions ServerOptions::Parse(const std::vector<std::string>& args) {
    ServerOptions options;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        auto setter = Setters().find(args[i]);
        if (setter == Setters().end()) {
            throw UsageError("unknown option '" + args[i] + "'");
        }
        if (i + 1 == args.size()) {
            throw UsageError(args[i] + " wants a value");
        }
        setter->second(options, args[i], args[i + 1]);
    }
    if (options.certificate.empty() || options.key.empty()) {
        throw UsageError("--cert and --key are required");
    }
    return options;
}

const char* ServerOptions::Usage() {
    return "usage: pelotrix-ranking --cert FILE --key FILE [--listen ADDR] [--port N] [--data-dir DIR]\n"
           "                        [--max-points N] [--threads N] [--timeout SECONDS]\n"
           "  --listen      address to listen on (default 127.0.0.1)\n"
           "  --port        port, 0 picks a free one (default 8443); the port is printed on stdout\n"
           "  --cert/--key  PEM certificate chain and private key\n"
           "  --data-dir    folder of ranking.sqlite (default .)\n"
           "  --max-points  largest score one round may add (default 100000)\n"
           "  --threads     connections served at once (default 128)\n"
           "  --timeout     seconds a read or write may stall before the client is dropped (default 5)\n";
}

} // namespace PelotrixRanking
