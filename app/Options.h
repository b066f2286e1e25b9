#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "framework/SceneNames.h"

/// The command line of `pelotrix`, with the settings that may also come from the environment
/// and the configuration files.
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
    std::string rankingUrl;  // empty: the build's default
    std::string caFile;
    bool exitAfterFirstFrame = false;
    bool qa = false;                           // log the active zone's and the buttons' window points
    std::string scene = SceneNames::MainMenu;  // the first scene shown
};

/// Parses argv, then reads the settings the command line left open from the environment
/// (PELOTRIX_RANKING_URL, PELOTRIX_CA_FILE), $XDG_CONFIG_HOME/pelotrix/pelotrix.conf and
/// pelotrix/pelotrix.conf of each $XDG_CONFIG_DIRS folder, in that order. Answers an error
/// text instead, naming the option or file, when one is wrong.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& out);
/// The --help text: every option and the environment variables read.
std::string UsageText();
