#pragma once
#include "framework/Singleton.h"
#include "platform/audio/AudioSource.h"

/// Plays the three sound effects on one source, when sounds are on.
class SoundPlayer : public Zarvo::Singleton<SoundPlayer> {
public:
    Engine::AudioSource* m_player = nullptr;
    Engine::AudioClip m_success;
    Engine::AudioClip m_kick;
    Engine::AudioClip m_gameOver;

    /// Cuts off whatever the source plays and starts `clip` from the beginning.
    void PlayAudioClip(const Engine::AudioClip& clip);
    void PlaySuccess() { PlayAudioClip(m_success); }
    void PlayKick() { PlayAudioClip(m_kick); }
    void PlayGameOver() { PlayAudioClip(m_gameOver); }
};
