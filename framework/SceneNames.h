#pragma once

/// The names the scenes are registered and loaded by; the log names them too.
namespace SceneNames {
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* Game = "Game";
inline constexpr const char* Settings = "Settings";
inline constexpr const char* NoLives = "NoLives";
}  // namespace SceneNames
