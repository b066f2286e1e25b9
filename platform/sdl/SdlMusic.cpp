#include "platform/sdl/SdlMusic.h"

#include <SDL_mixer.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/services/Resources.h"

namespace Engine {
namespace {

int MixerVolume(float volume) { return int(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

}  // namespace

SdlMusic::~SdlMusic() {
    Mix_HaltMusic();
    for (auto& [file, stream] : m_streams)
        if (stream) Mix_FreeMusic(stream);
}

bool SdlMusic::CanPlay(const std::string& file) {
    auto [it, inserted] = m_streams.try_emplace(file, nullptr);
    if (inserted) {
        it->second = Mix_LoadMUS_RW(Resources::Open(file), 1);
        if (!it->second) Log::Warning("Cannot decode sound " + file + ": " + Mix_GetError());
    }
    return it->second != nullptr;
}

bool SdlMusic::Play(int voice, const std::string& file, bool loop, float volume, bool backgrounded) {
    if (!CanPlay(file)) return false;
    m_voice = 0;
    Mix_HaltMusic();
    // Set before starting: the mixer thread may mix the first block at once.
    Mix_VolumeMusic(MixerVolume(volume));
    if (Mix_PlayMusic(m_streams[file], loop ? -1 : 1) != 0) {
        Log::Warning(std::string("Cannot play a sound: ") + Mix_GetError());
        return false;
    }
    // Started while the app is in the background: it waits with the others.
    if (backgrounded) Mix_PauseMusic();
    m_voice = voice;
    m_heldByGame = false;
    return true;
}

void SdlMusic::Stop() {
    Mix_HaltMusic();
    m_voice = 0;
    m_heldByGame = false;
}

void SdlMusic::Pause() {
    Mix_PauseMusic();
    m_heldByGame = true;
}

void SdlMusic::Resume(bool backgrounded) {
    m_heldByGame = false;
    if (!backgrounded) Mix_ResumeMusic();
}

// A paused stream counts as playing, as a paused channel does.
bool SdlMusic::IsPlaying() const { return m_voice != 0 && Mix_PlayingMusic() != 0; }

void SdlMusic::SetVolume(float volume) { Mix_VolumeMusic(MixerVolume(volume)); }

void SdlMusic::PauseAll(bool paused) {
    if (m_voice == 0 || m_heldByGame) return;
    if (paused) Mix_PauseMusic();
    else Mix_ResumeMusic();
}

}  // namespace Engine
