#pragma once

/// The screens of the game, built in code.
void BuildMainMenu();
void BuildGame();
void BuildSettings();
/// The no-life screen; no code of the game opens it (`--scene NoLives` shows it).
void BuildNoLives();
