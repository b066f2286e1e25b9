/*
 * Turns the command line and an optional config file into a ServerOptions, or throws UsageError
 * with a message for the operator. One table of settings feeds the parser, the help text and the
 * conversion: Boost splits the input into names and strings and refuses unknown names, then each
 * row's setter converts its text and writes one field. Parse applies the config file first and the
 * command line after it, so the later write wins. Rules that span several settings are checked
 * last, on the merged result.
 */
#include "server/ServerOptions.h"

#include <boost/program_options.hpp>

#include <charconv>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace PelotrixRanking {
namespace {

namespace po = boost::program_options;

// Takes bare decimal digits only: std::from_chars skips no blanks and accepts no plus sign, nor a
// minus sign for an unsigned type. Both limits are inclusive.
uint64_t ParseNumber(const std::string& option, std::string_view text, uint64_t min, uint64_t max) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character that is no digit: "80x" reads as 80
    // with `end` at the x, so `end` has to be compared too. Empty text and numbers beyond 64 bits
    // come back as an error.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError(option + " wants a number from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", not '" + std::string(text) + "'");
    }
    return value;
}

// "10" and "10s" are seconds, "250ms" milliseconds; from 1 ms to an hour.
Duration ParseDuration(const std::string& option, std::string_view text) {
    // Becomes the subject of ParseNumber's message, so that a bare "wants a number from 1 to 3600"
    // still tells the reader which units can be written.
    std::string name = option + " (a duration such as 10s or 250ms)";
    // Has to come before the test for "s", which "250ms" passes as well: it would lose its last
    // letter and fail as "250m".
    if (text.ends_with("ms")) {
        return Duration(ParseNumber(name, text.substr(0, text.size() - 2), 1, 3'600'000));
    }
    if (text.ends_with("s")) {
        text.remove_suffix(1);
    }
    // "10s" and "10" both arrive here as "10" and give 10 * 1000 = 10000 ms.
    return Duration(ParseNumber(name, text, 1, 3600) * 1000);
}

// Empty items are dropped, so "a,,b" gives a and b, and an empty text gives an empty list.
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

// Makes the setter of a numeric field. The cast would silently cut a value too large for T, so a
// row's upper limit must fit its field's type.
template <class T>
Setter Number(T ServerOptions::*field, uint64_t min, uint64_t max) {
    // Captures by copy, since the setter is kept in the table long after this call has returned.
    return [=](ServerOptions& o, auto& n, auto& v) { o.*field = static_cast<T>(ParseNumber(n, v, min, max)); };
}

Setter Time(Duration ServerOptions::*field) {
    return [=](ServerOptions& o, auto& n, auto& v) { o.*field = ParseDuration(n, v); };
}

// A template because the fields are std::string or std::filesystem::path; both can be assigned
// from a string. Nothing is checked here.
template <class T>
Setter Text(T ServerOptions::*field) {
    return [=](ServerOptions& o, auto&, auto& v) { o.*field = v; };
}

/// One setting, on the command line as --name VALUE and in the config file as name = VALUE.
struct Setting {
    // Written without dashes: Apply puts them in front for messages, and LineOf compares this
    // spelling with the names in the config file.
    const char* name;
    const char* value;  ///< what the help calls the value
    const char* help;
    Setter set;
};

// The help states the defaults as plain text, while the values come from the initialisers in
// ServerOptions, so a changed default must be changed in both. The order of the rows is the order
// in the help, and also decides which of several bad values is reported.
const std::vector<Setting>& Settings() {
    static const std::vector<Setting> settings{
        {"listen", "ADDR", "address or host name to listen on (default 127.0.0.1)", Text(&ServerOptions::listen)},
        {"port", "N", "port, 0 picks a free one (default 8443); printed on stdout",
         Number(&ServerOptions::port, 0, 65535)},
        {"cert", "FILE", "PEM certificate chain (required)", Text(&ServerOptions::certificate)},
        {"key", "FILE", "PEM private key (required)", Text(&ServerOptions::key)},
        {"data-dir", "DIR", "folder of ranking.sqlite (default .)", Text(&ServerOptions::dataDir)},
        {"store", "URL", "sqlite:PATH or postgresql://... (default sqlite:DATA_DIR/ranking.sqlite)",
         Text(&ServerOptions::store)},
        {"web-root", "DIR", "serve the static files of DIR beside the API (default none)",
         Text(&ServerOptions::webRoot)},
        {"max-points", "N", "largest score one upload may add (default 10000)",
         Number(&ServerOptions::maxPoints, 1, std::numeric_limits<uint32_t>::max())},
        {"threads", "N", "threads of the network loop (default 4)", Number(&ServerOptions::threads, 1, 256)},
        {"handshake-deadline", "D", "for the TLS handshake (default 5s)", Time(&ServerOptions::handshakeDeadline)},
        {"request-deadline", "D", "for the first request, or one request's headers and body (default 10s)",
         Time(&ServerOptions::requestDeadline)},
        {"idle-deadline", "D", "for a keep-alive connection between requests (default 30s)",
         Time(&ServerOptions::idleDeadline)},
        {"max-header-bytes", "N", "(default 16384)", Number(&ServerOptions::maxHeaderBytes, 1024, 1024 * 1024)},
        {"max-header-fields", "N", "(default 100)", Number(&ServerOptions::maxHeaderFields, 1, 10000)},
        {"max-body-bytes", "N", "(default 1024)", Number(&ServerOptions::maxBodyBytes, 64, 1024 * 1024)},
        {"max-file-bytes", "N", "largest static file served (default 67108864)",
         Number(&ServerOptions::maxFileBytes, 1, uint64_t{1} << 32)},
        {"max-connections-per-address", "N",
         "open connections of one client network (IPv4 address, IPv6 /64) (default 32)",
         Number(&ServerOptions::maxConnectionsPerAddress, 1, 1'000'000)},
        {"max-connections", "N", "(default 2000)", Number(&ServerOptions::maxConnections, 1, 1'000'000)},
        {"points-burst", "N",
         "points one client network (IPv4 address, IPv6 /64) may upload at once, 0 for no limit (default 20000)",
         Number(&ServerOptions::pointsBurst, 0, std::numeric_limits<uint32_t>::max())},
        {"points-per-second", "N", "then this many more each second (default 1000)",
         Number(&ServerOptions::pointsPerSecond, 1, std::numeric_limits<uint32_t>::max())},
        {"trust-proxy", "CIDR[,CIDR...]", "believe X-Forwarded-For only from these addresses (default none)",
         [](ServerOptions& o, auto&, auto& v) { o.trustedProxies = SplitList(v); }},
        {"standings-max-age", "D", "how old the standings answered may be (default 1s)",
         Time(&ServerOptions::standingsMaxAge)},
    };
    return settings;
}

po::options_description SettingsDescription() {
    po::options_description description("Settings (also 'name = value' lines of the config file)", 100, 50);
    for (const Setting& setting : Settings()) {
        // Every occurrence is kept; the last one counts.
        description.add_options()(setting.name, po::value<std::vector<std::string>>()->value_name(setting.value),
                                  setting.help);
    }
    return description;
}

po::options_description CommandLineDescription() {
    po::options_description description("Options", 100, 50);
    description.add_options()("config", po::value<std::string>()->value_name("FILE"),
                              "read the settings of FILE; the command line wins")(
        "check-config", "check the settings, certificate, key and store address, then exit (0, or 2 and why)")(
        "help,h", "this text")("version,V", "print the version");
    // The options above are on the command line only. They stay out of SettingsDescription, which
    // is what the config file is parsed with, so a line such as "help = 1" there is an unknown
    // option.
    description.add(SettingsDescription());
    return description;
}

// Each value converted and range-checked by its setting; `where` names the config file's line.
void Apply(ServerOptions& options, const po::variables_map& values,
           const std::function<std::string(const std::string&)>& where) {
    // Walks the table, not the parsed values, so options without a row, such as --config, are
    // passed over. A setting that was not given keeps what `options` already holds: its default or
    // the config file's value.
    for (const Setting& setting : Settings()) {
        if (!values.count(setting.name)) {
            continue;
        }
        try {
            // back() is the last occurrence: "--port 1 --port 2" sets 2. The same holds for
            // --trust-proxy, whose occurrences do not add up.
            setting.set(options, std::string("--") + setting.name,
                        values[setting.name].as<std::vector<std::string>>().back());
        } catch (const UsageError& error) {
            throw UsageError(where(setting.name) + error.what());
        }
    }
}

std::string Trimmed(const std::string& text) {
    // The carriage return counts as a blank, for files with Windows line ends.
    std::size_t first = text.find_first_not_of(" \t\r");
    std::size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// "FILE:LINE: " of the setting's line, for messages about it.
std::string LineOf(const std::string& file, const std::string& name) {
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A line without '=' is compared whole, as find then returns npos. A commented-out "# port
        // = 1" yields "# port" and does not match.
        if (Trimmed(line.substr(0, line.find('='))) == name) {
            return file + ":" + std::to_string(number) + ": ";
        }
    }
    // Reached when no line spells the name, for example under a [section] header, where Boost
    // reports "section.name".
    return file + ": ";
}

std::string Reason(const po::error& error) {
    if (auto* unknown = dynamic_cast<const po::unknown_option*>(&error)) {
        return "unknown option '" + unknown->get_option_name() + "'";
    }
    // A null `syntax` means another kind of error, for which Boost's own text is used.
    auto* syntax = dynamic_cast<const po::invalid_command_line_syntax*>(&error);
    if (syntax && syntax->kind() == po::invalid_syntax::missing_parameter) {
        return syntax->get_option_name() + " wants a value";
    }
    return error.what();
}

// Lines "name = value" with the names of the long options; '#' starts a comment, also after a value.
po::variables_map ReadConfigFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        throw UsageError("cannot read the config file " + file);
    }
    po::variables_map values;
    try {
        po::store(po::parse_config_file(in, SettingsDescription()), values);
    } catch (const po::unknown_option& error) {
        // unknown_option derives from po::error, so this handler must stay ahead of the general
        // one to add the line number.
        const std::string name = error.get_option_name();
        if (name == "config") {
            throw UsageError(LineOf(file, name) + "a config file cannot name another");
        }
        throw UsageError(LineOf(file, name) + "unknown option '" + name + "'");
    } catch (const po::error& error) {
        throw UsageError(file + ": " + Reason(error));
    }
    return values;
}

}  // namespace

ServerOptions ServerOptions::Parse(const std::vector<std::string>& args) {
    po::variables_map commandLine;
    try {
        // With guessing left on, a shortened name such as --cer would be taken for --cert.
        auto style = po::command_line_style::unix_style & ~po::command_line_style::allow_guessing;
        po::store(po::command_line_parser(args).options(CommandLineDescription()).style(style).run(), commandLine);
    } catch (const po::error& error) {
        // Also covers a second --config: its value is a single string, not a vector, so Boost
        // refuses the repetition.
        throw UsageError(Reason(error));
    }
    ServerOptions options;
    options.help = commandLine.count("help") > 0;
    options.version = commandLine.count("version") > 0;
    options.checkConfig = commandLine.count("check-config") > 0;
    // Returns before the required settings are checked, so --help and --version work without a
    // certificate or a readable config file.
    if (options.help || options.version) {
        return options;
    }
    if (commandLine.count("config")) {
        const std::string file = commandLine["config"].as<std::string>();
        Apply(options, ReadConfigFile(file), [&](const std::string& name) { return LineOf(file, name); });
    }
    Apply(options, commandLine, [](const std::string&) { return ""; });
    // Checked only now because either source may supply them.
    if (options.certificate.empty() || options.key.empty()) {
        throw UsageError("--cert and --key are required");
    }
    // Compares the merged values, defaults included: --max-points 30000 alone is refused, because
    // the burst is still 20000.
    if (options.pointsBurst != 0 && options.pointsBurst < options.maxPoints) {
        throw UsageError("--points-burst must be 0 or at least --max-points, or the largest uploads never pass");
    }
    return options;
}

std::string ServerOptions::StoreUrl() const {
    // An explicit store makes dataDir irrelevant here. With neither set, the result is
    // "sqlite:./ranking.sqlite".
    return store.empty() ? "sqlite:" + (dataDir / "ranking.sqlite").string() : store;
}

std::string ServerOptions::Usage() {
    std::ostringstream text;
    text << "usage: pelotrix-ranking --cert FILE --key FILE [--listen ADDR] [--port N] [--data-dir DIR] [OPTIONS]\n"
            "       pelotrix-ranking --check-config [--config FILE] [OPTIONS]\n"
            "       pelotrix-ranking --version | --help\n"
            "Values follow their option (--port 8443) or are joined to it (--port=8443).\n\n"
         << CommandLineDescription()
         << "\nDurations: 10 or 10s for seconds, 250ms for milliseconds.\n\n"
            "Environment:\n"
            "  JOURNAL_STREAM  set by systemd when stderr is the journal: lines carry <N> priorities, no time\n"
            "  NOTIFY_SOCKET   set by systemd: the server tells it when it is ready and when it stops\n"
            "  PGPASSFILE      PostgreSQL's password file, for a postgresql:// store\n";
    return text.str();
}

}  // namespace PelotrixRanking
