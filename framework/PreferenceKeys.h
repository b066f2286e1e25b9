#pragma once

/// The keys of the preferences store, kept on the players' devices: never renamed. The
/// statistics are stored under their names (`Zarvo::Constants`), challenges and medals
/// under theirs.
namespace PreferenceKeys {
inline constexpr const char* SettingMusic = "setting_music";
inline constexpr const char* SettingSounds = "setting_sounds";
inline constexpr const char* Lives = "lives";
inline constexpr const char* NextLifeRestoreTime = "nextLifeRestoreTime";
inline constexpr const char* Xp = "xp";
inline constexpr const char* SelectedCountry = "selectedCountry";
inline constexpr const char* BestScore = "bestScore";
}  // namespace PreferenceKeys
