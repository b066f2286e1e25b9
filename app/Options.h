#pragma once
#include <cstdint>
#include <optional>
#include <string>

/// The command line of `pelotrix`.
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string dataDir;      // empty: the platform's per-app folder
    std::string resourceDir;  // empty: $PELOTRIX_RESOURCE_DIR, else found beside the program
    std::optional<std::uint32_t> seed;
    int frames = -1;               // below zero: until the player quits
    float fixedDt = 1.0f / 60.0f;  // frame duration of headless runs
    std::string screenshot;        // PNG written after the last frame
    int width = 540;
    int height = 960;
    int autoplay = 0;       // rounds played by the demo player
    bool realtime = false;  // pace headless frames to the clock
    std::string country;
    std::string rankingUrl;
    std::string caFile;
    bool exitAfterFirstFrame = false;
    bool qa = false;                 // log the active zone's and the buttons' window points
    std::string scene = "MainMenu";  // the first scene shown
};

/// Parses argv; answers an error text instead when an option is wrong.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& out);
const char* UsageText();
