/*
 * Forwards the mixer's operations to SDL_mixer, whose channels and single music stream belong to
 * the library, so the object itself holds only the clips it loaded. Open starts the Ogg decoder
 * and then the audio device; the destructor stops playback, frees the clips and closes both in
 * reverse order. Clips are read through OpenResource, and the pointers handed out stay valid until
 * the mixer is destroyed.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SdlResourceStream.h"
#include "platform/services/Resources.h"

namespace Engine {
namespace {

// Clamped first, because SDL_mixer takes a negative volume as a query and would change nothing;
// 0.5 gives 64 of 128.
int MixerVolume(float volume) { return int(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

}  // namespace

struct SdlMixer::Sound {
    Mix_Chunk* chunk;
};

struct SdlMixer::Music {
    Mix_Music* music;
};

// Each clip has its own heap allocation, so the pointers LoadSound and LoadMusic return survive
// the vectors growing.
struct SdlMixer::State {
    std::vector<std::unique_ptr<Sound>> sounds;
    std::vector<std::unique_ptr<Music>> music;
};

std::unique_ptr<SdlMixer> SdlMixer::Open(int rate) {
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) return nullptr;
    if (Mix_OpenAudio(rate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        return nullptr;
    }
    return std::unique_ptr<SdlMixer>(new SdlMixer(std::make_unique<State>()));
}

SdlMixer::SdlMixer(std::unique_ptr<State> state) : m_state(std::move(state)) {}

SdlMixer::~SdlMixer() {
    // -1 means all channels; playback stops before the clips it reads are freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (const auto& sound : m_state->sounds) Mix_FreeChunk(sound->chunk);
    for (const auto& music : m_state->music) Mix_FreeMusic(music->music);
    Mix_CloseAudio();
    Mix_Quit();
}

SdlMixer::Sound* SdlMixer::LoadSound(const std::string& file, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(OpenResource(file), 1);
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    return m_state->sounds.emplace_back(std::make_unique<Sound>(Sound{chunk})).get();
}

SdlMixer::Music* SdlMixer::LoadMusic(const std::string& file, std::string& error) {
    Mix_Music* music = Mix_LoadMUS_RW(OpenResource(file), 1);
    if (!music) {
        error = Mix_GetError();
        return nullptr;
    }
    return m_state->music.emplace_back(std::make_unique<Music>(Music{music})).get();
}

void SdlMixer::SetChannels(int count) { Mix_AllocateChannels(count); }

int SdlMixer::Channels() const { return Mix_AllocateChannels(-1); }

// The loop count is of repeats after the first play: 0 plays once, -1 without end.
int SdlMixer::Play(const Sound& sound, bool loop) { return Mix_PlayChannel(-1, sound.chunk, loop ? -1 : 0); }

void SdlMixer::Halt(int channel) { Mix_HaltChannel(channel); }

void SdlMixer::Pause(int channel) { Mix_Pause(channel); }

void SdlMixer::Resume(int channel) { Mix_Resume(channel); }

// Play's -1 must read as not playing; Mix_Playing would take it as a question about all channels
// together.
bool SdlMixer::Playing(int channel) const { return channel >= 0 && Mix_Playing(channel) != 0; }

void SdlMixer::SetVolume(int channel, float volume) { Mix_Volume(channel, MixerVolume(volume)); }

int SdlMixer::PausedChannels() const { return Mix_Paused(-1); }

int SdlMixer::PlayingChannels() const { return Mix_Playing(-1); }

// Counts plays, not repeats as Play does, so once is 1 here.
bool SdlMixer::PlayMusic(Music& music, bool loop) { return Mix_PlayMusic(music.music, loop ? -1 : 1) == 0; }

void SdlMixer::HaltMusic() { Mix_HaltMusic(); }

void SdlMixer::PauseMusic() { Mix_PauseMusic(); }

void SdlMixer::ResumeMusic() { Mix_ResumeMusic(); }

bool SdlMixer::MusicPlaying() const { return Mix_PlayingMusic() != 0; }

bool SdlMixer::MusicPaused() const { return Mix_PausedMusic() != 0; }

void SdlMixer::SetMusicVolume(float volume) { Mix_VolumeMusic(MixerVolume(volume)); }

}  // namespace Engine
