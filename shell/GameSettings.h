#pragma once
#include "framework/PersistentMember.h"
#include "framework/Singleton.h"

/// The player's two settings, both on by default.
class GameSettings : public Zarvo::Singleton<GameSettings> {
public:
    Zarvo::PersistentBool MusicEnabled{"setting_music", true};
    Zarvo::PersistentBool SoundsEnabled{"setting_sounds", true};
};
