#pragma once
#include "framework/Singleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

/// The settings panel: two switches for music and sounds, and the music source they
/// start, stop, pause and resume.
class SettingsController : public Zarvo::Singleton<SettingsController> {
public:
    Engine::Toggle* m_musicToggle = nullptr;
    Engine::Image* m_musicToggleImage = nullptr;
    Engine::Toggle* m_soundsToggle = nullptr;
    Engine::Image* m_soundsToggleImage = nullptr;
    Engine::AudioSource* m_musicSource = nullptr;
    Engine::Sprite m_toggleOnSprite;
    Engine::Sprite m_toggleOffSprite;
    /// Layout data: the panel closes itself once set up (the in-round panel).
    bool m_hideOnStart = false;

    void Awake() override;
    void Start() override;
    void RefreshView();
    void ToggleMusic();
    void ToggleSounds();
    void UpdateMusicPlaybackState();
    void PauseMusic();
    void UnpauseMusic();
    void Show();
    void Hide();
};
