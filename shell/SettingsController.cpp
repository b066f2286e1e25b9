/*
 * Ties the two switches to the stored settings and the music source. Start copies the settings
 * into the switches; from then on each toggle handler stores its switch's state, applies it and
 * redraws the sprites. Pausing and resuming do nothing while music is off.
 */
#include "shell/SettingsController.h"

#include "platform/engine/GameObject.h"
#include "shell/GameSettings.h"
#include "shell/SoundPlayer.h"

namespace {
bool MusicOn() { return GameSettings::Instance()->MusicEnabled.Get(); }

void ShowSwitch(const Engine::Toggle* toggle, Engine::Image* image, const Engine::Sprite& on,
                const Engine::Sprite& off) {
    if (toggle && image) image->SetSprite(toggle->IsOn() ? on : off);
}
}  // namespace

void SettingsController::Awake() {
    // Registering while still active lets a panel that hides itself be found later.
    Instance();
}

void SettingsController::Start() {
    // The switches are set without raising their change events, so opening the
    // screen never plays the success sound or restarts the music.
    if (m_musicToggle) m_musicToggle->SetIsOnWithoutNotify(MusicOn());
    if (m_soundsToggle) m_soundsToggle->SetIsOnWithoutNotify(GameSettings::Instance()->SoundsEnabled.Get());
    RefreshView();
    // Comes last, so the switches and sprites are already right when the panel is shown later.
    if (m_hideOnStart) Hide();
}

void SettingsController::RefreshView() {
    ShowSwitch(m_musicToggle, m_musicToggleImage, m_toggleOnSprite, m_toggleOffSprite);
    ShowSwitch(m_soundsToggle, m_soundsToggleImage, m_toggleOnSprite, m_toggleOffSprite);
}

void SettingsController::ToggleMusic() {
    if (m_musicToggle) GameSettings::Instance()->MusicEnabled.Set(m_musicToggle->IsOn());
    // The setting must be stored first, since this call reads the setting and not the switch.
    UpdateMusicPlaybackState();
    RefreshView();
}

void SettingsController::ToggleSounds() {
    if (m_soundsToggle) GameSettings::Instance()->SoundsEnabled.Set(m_soundsToggle->IsOn());
    // The player checks the setting just stored, so switching sounds on is heard and switching
    // them off stays silent.
    if (SoundPlayer* sounds = SoundPlayer::Instance()) sounds->PlayAudioClip(sounds->m_success);
    RefreshView();
}

void SettingsController::UpdateMusicPlaybackState() {
    if (!m_musicSource) return;
    if (!MusicOn()) m_musicSource->Stop();
    else if (!m_musicSource->IsPlaying()) m_musicSource->Play();
}

void SettingsController::PauseMusic() {
    if (MusicOn() && m_musicSource) m_musicSource->Pause();
}

void SettingsController::UnpauseMusic() {
    if (MusicOn() && m_musicSource) m_musicSource->UnPause();
}

void SettingsController::Show() { GetGameObject()->SetActive(true); }
void SettingsController::Hide() { GetGameObject()->SetActive(false); }
