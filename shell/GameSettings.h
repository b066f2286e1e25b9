#pragma once
#include "framework/PersistentMember.h"
#include "framework/PreferenceKeys.h"
#include "framework/Singleton.h"

/// The player's two settings, both on by default.
class GameSettings : public Zarvo::Singleton<GameSettings> {
public:
    Zarvo::PersistentBool MusicEnabled{PreferenceKeys::SettingMusic, true};
    Zarvo::PersistentBool SoundsEnabled{PreferenceKeys::SettingSounds, true};
};
