#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"

/// Silences a scene's music source at scene start when music is off.
class ApplyMusicSetting : public Engine::Component {
public:
    Engine::AudioSource* m_musicSource = nullptr;
    void Start() override;
};
