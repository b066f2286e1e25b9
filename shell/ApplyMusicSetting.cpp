/*
 * Reads the setting once, at Start; later changes are not followed here.
 */
#include "shell/ApplyMusicSetting.h"

#include "shell/GameSettings.h"

void ApplyMusicSetting::Start() {
    if (!GameSettings::Instance()->MusicEnabled.Get() && m_musicSource) m_musicSource->Stop();
}
