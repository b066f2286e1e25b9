/*
 * Registers one player and destroys a later one's whole object while the first lives. The music
 * setting is read only when a clip starts.
 */
#include "shell/MusicPlayer.h"

#include "platform/engine/GameObject.h"
#include "shell/GameSettings.h"

void MusicPlayer::Awake() {
    if (s_instance && s_instance.Get() != this) {
        Engine::GameObject::Destroy(GetGameObject());
        return;
    }
    s_instance.Reset(this);
}

void MusicPlayer::PlayAudioClip(const Engine::AudioClip& clip) {
    if (!GameSettings::Instance()->MusicEnabled.Get() || !m_player) return;
    m_player->SetClip(clip);
    m_player->SetLoop(true);
    m_player->Play();
}
