/*
 * Turns argv into an Options struct and holds the usage text. ParseOptions walks the arguments
 * once from left to right and writes straight into the caller's struct, so a repeated option keeps
 * its last value, and fields set before an error stay changed. Whole numbers pass through
 * ParseInt, which ParseSize also uses for each side of a size.
 */
#include "app/Options.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Accepts a whole decimal number within min and max, and writes out only on success. strtoll
// clamps an overflowing number to the limits of long long, which lie outside each range used here,
// so the range check rejects it too.
bool ParseInt(const char* text, long long min, long long max, long long& out) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    // Empty text leaves end on the terminator, just as a full parse does, so it needs its own
    // test. "12x" stops at the x and fails on *end.
    if (!*text || *end || v < min || v > max) return false;
    out = v;
    return true;
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" has
// characters left over.
bool ParseSize(const char* text, int& w, int& h) {
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    long long a, b;
    // ParseInt rejects trailing characters, so the width needs a copy that ends before the x.
    const std::string left(text, x);
    // The assignments come last in the chain, so a bad height leaves both w and h as they were.
    return ParseInt(left.c_str(), 90, 8192, a) && ParseInt(x + 1, 160, 8192, b) && ((w = int(a)), (h = int(b)), true);
}

}  // namespace

const char* UsageText() {
    return "Usage: pelotrix [options]\n"
           "  --headless              run without window or sound\n"
           "  --data-dir DIR          where preferences, league and log are kept\n"
           "  --seed N                seed of the random source\n"
           "  --frames N              run N frames, then quit\n"
           "  --fixed-dt S            seconds per frame in headless runs (default 0.016667)\n"
           "  --realtime              pace headless frames to the clock\n"
           "  --screenshot FILE.png   write the last frame to a PNG\n"
           "  --size WxH              window size in pixels (default 540x960)\n"
           "  --autoplay N            play N rounds by itself, then quit\n"
           "  --country NAME          select a country by its name key (e.g. kenya)\n"
           "  --scene NAME            first scene: MainMenu (default), Game, Settings, NoLives\n"
           "  --ranking-url URL       base URL of the ranking server\n"
           "  --ca-file FILE          extra CA certificate for the ranking server\n"
           "  --exit-after-first-frame  quit once the first frame is shown\n"
           "  --qa                    log where the active zone and the buttons are (for tests)\n"
           "  --resource-dir DIR      where the game's pictures, sounds, texts and fonts are\n"
           "  --version               the version of the game\n"
           "  --help                  this text\n";
}

std::optional<std::string> ParseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Taking a value moves i past it, so the loop doesn't read it as an option. With no
        // argument left it answers null, the branch fails and the chain ends in the error at the
        // bottom.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long long n = 0;
        const char* v = nullptr;
        if (arg == "--headless") out.headless = true;
        else if (arg == "--help" || arg == "-h") out.help = true;
        else if (arg == "--version") out.version = true;
        else if (arg == "--resource-dir" && (v = value())) out.resourceDir = v;
        else if (arg == "--realtime") out.realtime = true;
        else if (arg == "--exit-after-first-frame") out.exitAfterFirstFrame = true;
        else if (arg == "--qa") out.qa = true;
        else if (arg == "--data-dir" && (v = value())) out.dataDir = v;
        else if (arg == "--screenshot" && (v = value())) out.screenshot = v;
        else if (arg == "--country" && (v = value())) out.country = v;
        else if (arg == "--scene" && (v = value())) out.scene = v;
        else if (arg == "--ranking-url" && (v = value())) out.rankingUrl = v;
        else if (arg == "--ca-file" && (v = value())) out.caFile = v;
        else if (arg == "--seed" && (v = value()) && ParseInt(v, 0, 4294967295LL, n)) out.seed = std::uint32_t(n);
        else if (arg == "--frames" && (v = value()) && ParseInt(v, 0, INT_MAX, n)) out.frames = int(n);
        else if (arg == "--autoplay" && (v = value()) && ParseInt(v, 1, 1000000, n)) out.autoplay = int(n);
        else if (arg == "--size" && (v = value()) && ParseSize(v, out.width, out.height)) continue;
        else if (arg == "--fixed-dt" && (v = value())) {
            char* end = nullptr;
            const float dt = std::strtof(v, &end);
            // Written as a negated range so that NaN, which fails both comparisons, is refused.
            // Empty text parses as 0 and is refused as well.
            if (*end || !(dt > 0 && dt <= 1)) return "bad value for --fixed-dt: " + std::string(v);
            out.fixedDt = dt;
        } else {
            // arg still views the option's own text after i has moved on, so a bad value is
            // reported by the option's name.
            return "unknown option or bad value: " + std::string(arg);
        }
    }
    // An empty optional means success.
    return std::nullopt;
}
