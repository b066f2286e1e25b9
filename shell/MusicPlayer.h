#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

/// Switches the scene's music between the menu and in-game loops, when music is on.
/// One per scene: a second one removes itself while the first lives.
class MusicPlayer : public Engine::Component {
public:
    static MusicPlayer* Instance() { return s_instance.Get(); }

    Engine::AudioSource* m_player = nullptr;
    Engine::AudioClip m_inGameMusic;
    Engine::AudioClip m_menuMusic;

    /// Restarts the music with `clip`, looping, even when it already plays.
    void PlayAudioClip(const Engine::AudioClip& clip);
    void PlayInGameMusic() { PlayAudioClip(m_inGameMusic); }
    void PlayMenuMusic() { PlayAudioClip(m_menuMusic); }

    void Awake() override;

private:
    static inline Engine::Ref<MusicPlayer> s_instance;
};
