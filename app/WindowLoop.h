#pragma once
#include <functional>
#include <string>

#include "app/Options.h"

/// Opens the game's window (options.width x options.height), installs the SDL sound
/// output and runs frames until the player quits or the options say so (--frames,
/// --exit-after-first-frame); --screenshot writes the last frame as a PNG.
/// `ready` runs once the window, screen size and sound are up and before the first
/// frame, with the renderer's name: load the first scene there, so its layout sees
/// the real screen size and its sounds play on the real device. Answers the
/// process's exit code.
int RunWindow(const Options& options, const std::function<void(const std::string& renderer)>& ready = {});
