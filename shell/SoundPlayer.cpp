/*
 * Plays a clip only with sounds on and a source assigned.
 */
#include "shell/SoundPlayer.h"

#include "shell/GameSettings.h"

void SoundPlayer::PlayAudioClip(const Engine::AudioClip& clip) {
    if (!GameSettings::Instance()->SoundsEnabled.Get() || !m_player) return;
    m_player->SetClip(clip);
    m_player->Play();
}
