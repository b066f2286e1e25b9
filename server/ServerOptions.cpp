#include "server/ServerOptions.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace PelotrixRanking {
namespace {

uint64_t ParseNumber(const std::string& option, std::string_view text, uint64_t min, uint64_t max) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError(option + " wants a number from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", not '" + std::string(text) + "'");
    }
    return value;
}

// "10" and "10s" are seconds, "250ms" milliseconds; from 1 ms to an hour.
Duration ParseDuration(const std::string& option, std::string_view text) {
    std::string name = option + " (a duration such as 10s or 250ms)";
    if (text.ends_with("ms")) {
        return Duration(ParseNumber(name, text.substr(0, text.size() - 2), 1, 3'600'000));
    }
    if (text.ends_with("s")) {
        text.remove_suffix(1);
    }
    return Duration(ParseNumber(name, text, 1, 3600) * 1000);
}

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (!item.empty()) {
            items.push_back(item);
        }
    }
    return items;
}

using Setter = std::function<void(ServerOptions&, const std::string& option, const std::string& value)>;

template <class T>
Setter Number(T ServerOptions::*field, uint64_t min, uint64_t max) {
    return [=](ServerOptions& o, auto& n, auto& v) { o.*field = static_cast<T>(ParseNumber(n, v, min, max)); };
}

Setter Time(Duration ServerOptions::*field) {
    return [=](ServerOptions& o, auto& n, auto& v) { o.*field = ParseDuration(n, v); };
}

template <class T>
Setter Text(T ServerOptions::*field) {
    return [=](ServerOptions& o, auto&, auto& v) { o.*field = v; };
}

const std::map<std::string, Setter>& Setters() {
    static const std::map<std::string, Setter> setters{
        {"--listen", Text(&ServerOptions::listen)},
        {"--port", Number(&ServerOptions::port, 0, 65535)},
        {"--cert", Text(&ServerOptions::certificate)},
        {"--key", Text(&ServerOptions::key)},
        {"--data-dir", Text(&ServerOptions::dataDir)},
        {"--store", Text(&ServerOptions::store)},
        {"--web-root", Text(&ServerOptions::webRoot)},
        {"--max-points", Number(&ServerOptions::maxPoints, 1, std::numeric_limits<uint32_t>::max())},
        {"--threads", Number(&ServerOptions::threads, 1, 256)},
        {"--handshake-deadline", Time(&ServerOptions::handshakeDeadline)},
        {"--request-deadline", Time(&ServerOptions::requestDeadline)},
        {"--idle-deadline", Time(&ServerOptions::idleDeadline)},
        {"--max-header-bytes", Number(&ServerOptions::maxHeaderBytes, 1024, 1024 * 1024)},
        {"--max-header-fields", Number(&ServerOptions::maxHeaderFields, 1, 10000)},
        {"--max-body-bytes", Number(&ServerOptions::maxBodyBytes, 64, 1024 * 1024)},
        {"--max-file-bytes", Number(&ServerOptions::maxFileBytes, 1, uint64_t{1} << 32)},
        {"--max-connections-per-address", Number(&ServerOptions::maxConnectionsPerAddress, 1, 1'000'000)},
        {"--max-connections", Number(&ServerOptions::maxConnections, 1, 1'000'000)},
        {"--points-burst", Number(&ServerOptions::pointsBurst, 0, std::numeric_limits<uint32_t>::max())},
        {"--points-per-second", Number(&ServerOptions::pointsPerSecond, 1, std::numeric_limits<uint32_t>::max())},
        {"--trust-proxy", [](ServerOptions& o, auto&, auto& v) { o.trustedProxies = SplitList(v); }},
        {"--standings-max-age", Time(&ServerOptions::standingsMaxAge)},
    };
    return setters;
}

void Apply(ServerOptions& options, const std::string& name, const std::string& value) {
    auto setter = Setters().find(name);
    if (setter == Setters().end()) {
        throw UsageError("unknown option '" + name + "'");
    }
    setter->second(options, name, value);
}

std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r");
    std::size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// Lines "name = value" with the names of the long options; '#' starts a comment line.
void ApplyConfigFile(ServerOptions& options, const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        throw UsageError("cannot read the config file " + file);
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            throw UsageError(file + ":" + std::to_string(number) + ": wants name = value");
        }
        std::string name = Trimmed(line.substr(0, equals));
        if (name == "config") {
            throw UsageError(file + ":" + std::to_string(number) + ": a config file cannot name another");
        }
        try {
            Apply(options, "--" + name, Trimmed(line.substr(equals + 1)));
        } catch (const UsageError& error) {
            throw UsageError(file + ":" + std::to_string(number) + ": " + error.what());
        }
    }
}

}  // namespace

ServerOptions ServerOptions::Parse(const std::vector<std::string>& args) {
    if (args.size() % 2 != 0) {
        throw UsageError(args.back() + " wants a value");
    }
    ServerOptions options;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (args[i] == "--config") {
            ApplyConfigFile(options, args[i + 1]);
        }
    }
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (args[i] != "--config") {
            Apply(options, args[i], args[i + 1]);
        }
    }
    if (options.certificate.empty() || options.key.empty()) {
        throw UsageError("--cert and --key are required");
    }
    if (options.pointsBurst != 0 && options.pointsBurst < options.maxPoints) {
        throw UsageError("--points-burst must be 0 or at least --max-points, or the largest uploads never pass");
    }
    return options;
}

std::string ServerOptions::StoreUrl() const {
    return store.empty() ? "sqlite:" + (dataDir / "ranking.sqlite").string() : store;
}

const char* ServerOptions::Usage() {
    return "usage: pelotrix-ranking --cert FILE --key FILE [--listen ADDR] [--port N] [--data-dir DIR] [OPTIONS]\n"
           "       pelotrix-ranking --version | --help\n"
           "  --config FILE          settings as 'name = value' lines; the command line wins\n"
           "  --listen ADDR          address to listen on (default 127.0.0.1)\n"
           "  --port N               port, 0 picks a free one (default 8443); printed on stdout\n"
           "  --cert/--key FILE      PEM certificate chain and private key\n"
           "  --data-dir DIR         folder of ranking.sqlite (default .)\n"
           "  --store URL            sqlite:PATH or postgresql://... (default sqlite:DATA_DIR/ranking.sqlite)\n"
           "  --web-root DIR         serve the static files of DIR beside the API (default none)\n"
           "  --max-points N         largest score one upload may add (default 10000)\n"
           "  --threads N            threads of the network loop (default 4)\n"
           "  --handshake-deadline D for the TLS handshake (default 5s)\n"
           "  --request-deadline D   for the first request, or one request's headers and body (default 10s)\n"
           "  --idle-deadline D      for a keep-alive connection between requests (default 30s)\n"
           "  --max-header-bytes N   (default 16384)   --max-header-fields N (default 100)\n"
           "  --max-body-bytes N     (default 1024)    --max-file-bytes N (default 67108864)\n"
           "  --max-connections-per-address N (default 32)   --max-connections N (default 2000)\n"
           "  --points-burst N       points one client network (IPv4 address, IPv6 /64) may upload at once,\n"
           "                         0 for no limit (default 20000)\n"
           "  --points-per-second N  then this many more each second (default 1000)\n"
           "  --trust-proxy CIDR[,CIDR...]  believe X-Forwarded-For only from these addresses (default none)\n"
           "  --standings-max-age D  how old the standings answered may be (default 1s)\n"
           "Durations: 10 or 10s for seconds, 250ms for milliseconds.\n";
}

}  // namespace PelotrixRanking
