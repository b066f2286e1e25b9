#include "platform/sdl/SdlMusic.h"

#include "platform/engine/Log.h"

namespace Engine {

SdlMusic::~SdlMusic() { m_mixer.HaltMusic(); }

bool SdlMusic::CanPlay(const std::string& file) {
    auto [it, inserted] = m_streams.try_emplace(file, nullptr);
    if (inserted) {
        std::string error;
        it->second = m_mixer.LoadMusic(file, error);
        if (!it->second) Log::Warning("Cannot decode sound " + file + ": " + error);
    }
    return it->second != nullptr;
}

bool SdlMusic::Play(int voice, const std::string& file, bool loop, float volume, bool backgrounded) {
    if (!CanPlay(file)) return false;
    m_voice = 0;
    m_mixer.HaltMusic();
    // Set before starting: the mixer thread may mix the first block at once.
    m_mixer.SetMusicVolume(volume);
    if (!m_mixer.PlayMusic(*m_streams[file], loop)) {
        Log::Warning("Cannot play a sound: " + file);
        return false;
    }
    // Started while the app is in the background: it waits with the others.
    if (backgrounded) m_mixer.PauseMusic();
    m_voice = voice;
    m_heldByGame = false;
    return true;
}

void SdlMusic::Stop() {
    m_mixer.HaltMusic();
    m_voice = 0;
    m_heldByGame = false;
}

void SdlMusic::Pause() {
    m_mixer.PauseMusic();
    m_heldByGame = true;
}

void SdlMusic::Resume(bool backgrounded) {
    m_heldByGame = false;
    if (!backgrounded) m_mixer.ResumeMusic();
}

// A paused stream counts as playing, as a paused channel does.
bool SdlMusic::IsPlaying() const { return m_voice != 0 && m_mixer.MusicPlaying(); }

void SdlMusic::SetVolume(float volume) { m_mixer.SetMusicVolume(volume); }

void SdlMusic::PauseAll(bool paused) {
    if (m_voice == 0 || m_heldByGame) return;
    if (paused) m_mixer.PauseMusic();
    else m_mixer.ResumeMusic();
}

}  // namespace Engine
