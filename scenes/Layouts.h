#pragma once

/// The three screens of the game, built in code.
void BuildMainMenu();
void BuildGame();
void BuildSettings();
