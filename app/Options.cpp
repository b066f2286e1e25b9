/*
 * Turns the command line, the environment and the configuration files into one Options. Two tables
 * of Option entries drive the work: the parser's descriptions, the help text and the setters all
 * come from them. ParseOptions has Read store the sources one after another in a single
 * variables_map, where the first source to give an option keeps it, and Apply then runs the setter
 * of each option found there. Values travel as plain text until a setter checks them, and a wrong
 * one comes back to ParseOptions as an OptionError, whose text it returns.
 */
#include "app/Options.h"

#include <boost/program_options.hpp>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

namespace po = boost::program_options;

// Carries the text meant for the player. A setter throws it with only what it wants; Apply catches
// that and adds the option's name and the refused value.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Setter = std::function<void(Options&, const std::string& value)>;

/// One option: a switch when `value` is null, else an option with a value `wants` describes.
struct Option {
    const char* name;  // with the short form after a comma, as Program_options takes it
    const char* value;
    const char* help;
    // Completes the sentence "--name wants ..." when the value is missing. A setter that checks
    // its value throws the same words for a bad one, so the two must be kept alike.
    std::string wants;
    // Gets an empty string for a switch; throws OptionError when it refuses the value.
    Setter set;
};

// The whole text must be one number in range: "10" passes, while "10x", " 10", "+10" and an empty
// text are refused. Working in long long lets one function serve both the int fields and the
// 32-bit unsigned seed.
long long ParseInt(const std::string& text, long long min, long long max, const std::string& wants) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use without calling that an error, so the
    // end is checked too. A number too big for long long does come back as an error.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        throw OptionError(wants);
    return value;
}

std::string NumberWanted(long long min, long long max) {
    return "a number from " + std::to_string(min) + " to " + std::to_string(max);
}

// Makes an option for a numeric field. The cast drops nothing as long as min and max fit in T, so
// choose the bounds by the field's type. The setter captures by value because it outlives this
// call.
template <class T>
Option Number(const char* name, const char* help, T Options::*field, long long min, long long max) {
    std::string wants = NumberWanted(min, max);
    return {name, "N", help, wants,
            [=](Options& o, const std::string& v) { o.*field = static_cast<T>(ParseInt(v, min, max, wants)); }};
}

// The text is stored as given, without a check, so `wants` shows only when the value is missing.
Option Text(const char* name, const char* value, const char* wants, const char* help, std::string Options::*field) {
    return {name, value, help, wants, [=](Options& o, const std::string& v) { o.*field = v; }};
}

Option Switch(const char* name, const char* help, bool Options::*field) {
    return {name, nullptr, help, "", [=](Options& o, const std::string&) { o.*field = true; }};
}

// Any accepted number, 0 included, fills the optional; only leaving the option out keeps it empty.
void SetSeed(Options& o, const std::string& text) {
    o.seed = std::uint32_t(ParseInt(text, 0, UINT32_MAX, NumberWanted(0, UINT32_MAX)));
}

// For "540x960" the 'x' is at 3, giving "540" and "960". In "540x960x2" the second part is
// "960x2", which ParseInt refuses.
void SetSize(Options& o, const std::string& text) {
    const std::string wants = "WIDTHxHEIGHT, from 90x160 to 8192x8192";
    const std::size_t x = text.find('x');
    if (x == std::string::npos) throw OptionError(wants);
    o.width = int(ParseInt(text.substr(0, x), 90, 8192, wants));
    o.height = int(ParseInt(text.substr(x + 1), 160, 8192, wants));
}

void SetFixedDt(Options& o, const std::string& text) {
    char* end = nullptr;
    const float dt = std::strtof(text.c_str(), &end);
    // An empty text needs its own test, since strtof then leaves end on the terminator as if all
    // had been read. The range is written as a negation so that "nan", which fails every
    // comparison, is refused as well.
    if (text.empty() || *end || !(dt > 0 && dt <= 1)) throw OptionError("seconds above 0 and at most 1");
    o.fixedDt = dt;
}

// The settings a configuration file or the environment may give too.
const std::vector<Option>& Settings() {
    // An entry here works on the command line and in the files. To be read from the environment
    // too, it needs a pair in Read's map, and UsageText lists those variables by hand.
    static const std::vector<Option> settings{
        Text("ranking-url", "URL", "a URL", "base URL of the ranking server", &Options::rankingUrl),
        Text("ca-file", "FILE", "a file", "extra CA certificate for the ranking server", &Options::caFile),
    };
    return settings;
}

// These names are left out of the description the files are parsed with, so a line such as "frames
// = 10" there is reported as unknown and ignored.
const std::vector<Option>& CommandLineOnly() {
    static const std::vector<Option> options{
        Switch("headless", "run without window or sound", &Options::headless),
        Text("data-dir", "DIR", "a folder", "where preferences, league and log are kept", &Options::dataDir),
        {"seed", "N", "seed of the random source", NumberWanted(0, UINT32_MAX), SetSeed},
        Number("frames", "run N frames, then quit", &Options::frames, 0, INT_MAX),
        {"fixed-dt", "S", "seconds per frame in headless runs (default 0.016667)", "seconds above 0 and at most 1",
         SetFixedDt},
        Switch("realtime", "pace headless frames to the clock", &Options::realtime),
        Text("screenshot", "FILE.png", "a file", "write the last frame to a PNG", &Options::screenshot),
        {"size", "WxH", "window size in pixels (default 540x960)", "WIDTHxHEIGHT, from 90x160 to 8192x8192", SetSize},
        Number("autoplay", "play N rounds by itself, then quit", &Options::autoplay, 1, 1000000),
        Text("country", "NAME", "a country's name key", "select a country by its name key (e.g. kenya)",
             &Options::country),
        Text("scene", "NAME", "a scene's name", "first scene: MainMenu (default), Game, Settings, NoLives",
             &Options::scene),
        Switch("exit-after-first-frame", "quit once the first frame is shown", &Options::exitAfterFirstFrame),
        Switch("qa", "log where the active zone and the buttons are (for tests)", &Options::qa),
        Text("resource-dir", "DIR", "a folder", "where the game's pictures, sounds, texts and fonts are",
             &Options::resourceDir),
        Switch("version,V", "print the version", &Options::version),
        Switch("help,h", "this text", &Options::help),
    };
    return options;
}

// Parsed values are kept under the long name: "version,V" gives "version". Without a comma, find
// answers npos and substr keeps the whole name.
std::string LongName(const Option& option) {
    const std::string name = option.name;
    return name.substr(0, name.find(','));
}

po::options_description Described(const char* caption, const std::vector<Option>& options) {
    po::options_description description(caption, 100, 50);
    for (const Option& option : options) {
        // Values are declared as lists of strings so that an option given twice collects both
        // instead of being an error, and so that checking is left to the setters and their
        // wording.
        if (option.value)
            description.add_options()(option.name, po::value<std::vector<std::string>>()->value_name(option.value),
                                      option.help);
        else description.add_options()(option.name, option.help);
    }
    return description;
}

// Both the parser and UsageText use this, so the help lists just what is accepted.
po::options_description CommandLine() {
    po::options_description all = Described("Options", CommandLineOnly());
    all.add(Described("Settings (also 'name = value' lines of the configuration files)", Settings()));
    return all;
}

// Options that were not given are passed over, which leaves their defaults in `out`. The entries
// before a refused value have already been written by then.
void Apply(const std::vector<Option>& options, const po::variables_map& values, Options& out) {
    for (const Option& option : options) {
        const std::string name = LongName(option);
        if (!values.count(name)) continue;
        // Given twice, the last one counts.
        const std::string value = option.value ? values[name].as<std::vector<std::string>>().back() : "";
        try {
            option.set(out, value);
        } catch (const OptionError& error) {
            throw OptionError("--" + name + " wants " + error.what() + ", not '" + value + "'");
        }
    }
}

// "--frames wants a number from 0 to 2147483647", for an option given without its value.
std::string Reason(const po::error& error) {
    // The library throws different types under po::error; only these two are reworded, and the
    // rest keep the library's own text.
    auto* syntax = dynamic_cast<const po::invalid_command_line_syntax*>(&error);
    if (syntax && syntax->kind() == po::invalid_syntax::missing_parameter) {
        for (const std::vector<Option>* options : {&CommandLineOnly(), &Settings()})
            for (const Option& option : *options)
                if ("--" + LongName(option) == syntax->get_option_name())
                    return syntax->get_option_name() + " wants " + option.wants;
    }
    if (auto* unknown = dynamic_cast<const po::unknown_option*>(&error))
        return "unknown option '" + unknown->get_option_name() + "'";
    return error.what();
}

// A variable that is set but empty counts as unset.
std::string Environment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// The player's file first, then each system folder's, as the XDG base directories say.
std::vector<std::string> ConfigFiles() {
    std::vector<std::string> files;
    const std::string home = Environment("HOME", "");
    // With neither XDG_CONFIG_HOME nor HOME there is no player's file, rather than one looked for
    // under the root folder.
    const std::string user = Environment("XDG_CONFIG_HOME", home.empty() ? "" : home + "/.config");
    if (!user.empty()) files.push_back(user + "/pelotrix/pelotrix.conf");
    std::istringstream dirs(Environment("XDG_CONFIG_DIRS", "/etc/xdg"));
    // "/a::/b" gives the files of /a and /b; the empty part between the colons is skipped.
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty()) files.push_back(dir + "/pelotrix/pelotrix.conf");
    return files;
}

// A setting this game does not know (a newer game's, in a shared file) is reported and skipped.
void StoreConfigFile(const std::string& file, po::variables_map& values) {
    std::ifstream in(file);
    // A file that can't be opened is no error: it just adds no settings.
    if (!in) return;
    try {
        const po::options_description settings = Described("", Settings());  // the parse refers to it
        // The last argument lets unknown names through, marked as unregistered; without it the
        // first one would throw and stop the start.
        const po::parsed_options parsed = po::parse_config_file(in, settings, true);
        for (const po::option& option : parsed.options)
            if (option.unregistered)
                std::cerr << "pelotrix: " << file << ": unknown setting '" << option.string_key << "' ignored\n";
        // Fills only the settings no earlier source gave, and leaves out the unregistered ones.
        po::store(parsed, values);
    } catch (const po::error& error) {
        throw OptionError(file + ": " + error.what());
    }
}

po::variables_map Read(int argc, char** argv) {
    po::variables_map values;
    try {
        // Without this, "--fra" would pass for --frames, and a new option could make a shortened
        // name ambiguous.
        const auto style = po::command_line_style::unix_style & ~po::command_line_style::allow_guessing;
        // The parser and its result only point to the description, so parsing and storing stay in
        // one expression, which keeps the temporary alive to the end.
        po::store(po::command_line_parser(argc, argv).options(CommandLine()).style(style).run(), values);
        // Stored after the command line, so it wins; then the environment, the player's file, the system's.
        const std::map<std::string, std::string> variables{{"PELOTRIX_RANKING_URL", "ranking-url"},
                                                           {"PELOTRIX_CA_FILE", "ca-file"}};
        po::store(po::parse_environment(Described("", Settings()),
                                        [&](const std::string& variable) {
                                            // An empty name tells the library to ignore the
                                            // variable, as it must for the rest of the
                                            // environment.
                                            auto found = variables.find(variable);
                                            return found == variables.end() ? "" : found->second;
                                        }),
                  values);
    } catch (const po::error& error) {
        throw OptionError(Reason(error));
    }
    // Outside the try, since StoreConfigFile puts the file's name in its own errors.
    for (const std::string& file : ConfigFiles()) StoreConfigFile(file, values);
    return values;
}

}  // namespace

std::string UsageText() {
    std::ostringstream text;
    // PELOTRIX_RANKING_URL has to be a string literal here: it is joined to its neighbours at
    // compile time.
    text << "Usage: pelotrix [options]\n"
            "Values follow their option (--frames 10) or are joined to it (--frames=10).\n\n"
         << CommandLine()
         << "\nConfiguration files, the player's first: $XDG_CONFIG_HOME/pelotrix/pelotrix.conf (default\n"
            "~/.config), then pelotrix/pelotrix.conf in each folder of $XDG_CONFIG_DIRS (default /etc/xdg).\n\n"
            "Environment (after the command line, before the files):\n"
            "  PELOTRIX_RANKING_URL   base URL of the ranking server (default " PELOTRIX_RANKING_URL
            ")\n"
            "  PELOTRIX_CA_FILE       extra CA certificate for the ranking server\n"
            "  PELOTRIX_RESOURCE_DIR  where the game's resources are, when --resource-dir is not given\n"
            "  SDL_VIDEODRIVER        SDL's video driver; 'dummy' or 'offscreen' runs a window nobody sees\n";
    return text.str();
}

// On an error `out` may be partly filled, so the caller should not go on with it.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& out) {
    try {
        const po::variables_map values = Read(argc, argv);
        Apply(CommandLineOnly(), values, out);
        Apply(Settings(), values, out);
    } catch (const OptionError& error) {
        return error.what();
    }
    return std::nullopt;
}
