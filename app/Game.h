#pragma once
#include "app/Options.h"

/// Sets up the data folder, store, log and backend, loads "MainMenu" and runs
/// frames until the player quits or the options say so. Returns the exit code.
int RunGame(const Options& options);
