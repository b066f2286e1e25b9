#pragma once

/// Registers the layouts of "MainMenu", "Game" and "Settings" with the world.
void RegisterScenes();
