/*
 * Walks argv once, taking each name with the value after it, and stops with an error text at the
 * first pair it can't use.
 */
#include <cstdlib>
#include <string_view>

#include "app/Options.h"

// The browser build has no Boost libraries; its page passes only these options, as pairs.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        // The one option without a value, so it is handled before a value is asked for.
        if (name == "--qa") {
            out.qa = true;
            continue;
        }
        if (i + 1 == argc) return std::string(name) + " wants a value";
        const char* value = argv[++i];
        // atoi gives 0 for text that is no number, so "--autoplay abc" ends as a bad value.
        if (name == "--data-dir") out.dataDir = value;
        else if (name == "--resource-dir") out.resourceDir = value;
        else if (name == "--ranking-url") out.rankingUrl = value;
        else if (name == "--autoplay" && std::atoi(value) > 0) out.autoplay = std::atoi(value);
        else return "unknown option or bad value: " + std::string(name);
    }
    return std::nullopt;
}

std::string UsageText() {
    return "The page sets the options: --data-dir, --resource-dir, --ranking-url, --autoplay, --qa\n";
}
