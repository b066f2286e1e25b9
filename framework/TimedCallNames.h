#pragma once

/// The names timed calls (`Invoke`) are remembered and cancelled by: each its method's name.
namespace TimedCallNames {
inline constexpr const char* ClearScorePointsText = "ClearScorePointsText";
inline constexpr const char* ShowGameOver = "ShowGameOver";
inline constexpr const char* HideBanner = "HideBanner";
inline constexpr const char* Tick = "Tick";
inline constexpr const char* CheckLives = "CheckLives";
}  // namespace TimedCallNames
