/*
 * Plays each clip by one of two routes chosen by its length: mixer channels for short ones, the
 * shared music stream for long ones. Both take voice numbers from one counter, so a number names a
 * single sound whichever route it took. Calls on a voice ask the music stream first and then
 * search the channel table. Pauses by the game and the pause of the whole app are kept apart, so
 * ending one does not undo the other.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

namespace Engine {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;
// Longer clips stream: decoded whole, the two music tracks took 12 MB.
constexpr float kLongestDecodedSeconds = 10;

// With SDL_mixer's full volume of 128, 0.5 gives 64.
int MixerVolume(float volume) { return int(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    // A missing decoder is only logged: the output still opens, and clips in other formats can
    // play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) Log::Warning(std::string("No OGG decoder: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No sound: ") + Mix_GetError());
        Mix_Quit();
        // The audio subsystem stays up until exit: closing it waits ~100 ms for SDL's
        // device-watching thread, on the start-up path.
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

// Runs after Mix_OpenAudio has succeeded. Both tables must stay as long as the mixer's channel
// count, since channel numbers index them directly.
SdlAudioDevice::SdlAudioDevice() : m_music(std::make_unique<SdlMusic>()) {
    Mix_AllocateChannels(kFirstChannels);
    m_voiceOn.assign(kFirstChannels, 0);
    m_heldByGame.assign(kFirstChannels, false);
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    // Reset by hand because members are destroyed only after this body, when the output would
    // already be closed.
    m_music.reset();
    for (auto& [file, chunk] : m_chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Chunk(const ClipAsset& clip) {
    // The null entry goes in before decoding, so a file that fails is remembered: later plays
    // return null without another attempt or warning.
    auto [it, inserted] = m_chunks.try_emplace(clip.file, nullptr);
    if (!inserted) return it->second;
    it->second = Mix_LoadWAV_RW(Resources::Open(clip.file), 1);
    if (!it->second) Log::Warning("Cannot decode sound " + clip.file + ": " + Mix_GetError());
    return it->second;
}

// Channel -1 asks the mixer for any free one. When none is found the pool doubles (16, 32, 64,
// 128, 256) and the play is tried once more; at 256 the sound is dropped with a warning. Growing
// keeps the existing channel numbers, so voices already playing are not disturbed.
int SdlAudioDevice::StartChannel(Mix_Chunk* chunk, bool loop) {
    const int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    const int count = int(m_voiceOn.size());
    if (channel < 0 && count < kMostChannels) {
        const int more = std::min(count * 2, kMostChannels);
        Mix_AllocateChannels(more);
        m_voiceOn.resize(std::size_t(more), 0);
        m_heldByGame.resize(std::size_t(more), false);
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) Log::Warning(std::string("Cannot play a sound: ") + Mix_GetError());
    return channel;
}

int SdlAudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
    // A clip of exactly 10 seconds is still decoded whole. The counter moves on only if the stream
    // starts, so a failed play uses up no number.
    if (clip && clip->length > kLongestDecodedSeconds)
        return m_music->Play(m_lastVoice + 1, clip->file, loop, volume, m_allPaused) ? ++m_lastVoice : -1;
    Mix_Chunk* chunk = clip ? Chunk(*clip) : nullptr;
    if (!chunk) return -1;
    const int channel = StartChannel(chunk, loop);
    if (channel < 0) return -1;
    // A channel keeps the volume of its previous sound, so it is set at every start.
    Mix_Volume(channel, MixerVolume(volume));
    // Started while the app is in the background: it waits with the others.
    if (m_allPaused) Mix_Pause(channel);
    // Overwriting the old number is what retires the previous voice: ChannelOf no longer finds it.
    m_voiceOn[std::size_t(channel)] = ++m_lastVoice;
    m_heldByGame[std::size_t(channel)] = false;
    return m_lastVoice;
}

// With m_voiceOn at {5, 0, 7}, voice 7 is on channel 2. Voice 0 is refused up front, since it
// would match an idle channel.
int SdlAudioDevice::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    const auto it = std::find(m_voiceOn.begin(), m_voiceOn.end(), voice);
    return it == m_voiceOn.end() ? -1 : int(it - m_voiceOn.begin());
}

void SdlAudioDevice::Stop(int voice) {
    if (m_music->Owns(voice)) return m_music->Stop();
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    m_voiceOn[std::size_t(channel)] = 0;
    m_heldByGame[std::size_t(channel)] = false;
}

void SdlAudioDevice::Pause(int voice) {
    if (m_music->Owns(voice)) return m_music->Pause();
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_Pause(channel);
    m_heldByGame[std::size_t(channel)] = true;
}

void SdlAudioDevice::Resume(int voice) {
    if (m_music->Owns(voice)) return m_music->Resume(m_allPaused);
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    // While the whole app is paused only the hold is lifted; PauseAll(false) then starts the
    // channel with the rest.
    m_heldByGame[std::size_t(channel)] = false;
    if (!m_allPaused) Mix_Resume(channel);
}

// A paused channel counts as playing; a finished one may already play another voice.
bool SdlAudioDevice::IsPlaying(int voice) const {
    if (m_music->Owns(voice)) return m_music->IsPlaying();
    const int channel = ChannelOf(voice);
    // A sound that ran out keeps its number in the table until the channel is reused, so the mixer
    // must be asked too.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (m_music->Owns(voice)) return m_music->SetVolume(volume);
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudioDevice::PauseAll(bool paused) {
    if (paused == m_allPaused) return;
    m_allPaused = paused;
    m_music->PauseAll(paused);
    for (std::size_t channel = 0; channel < m_voiceOn.size(); ++channel) {
        // Channels held by the game are already paused and must stay so when the app comes back.
        if (m_voiceOn[channel] == 0 || m_heldByGame[channel]) continue;
        if (paused) Mix_Pause(int(channel));
        else Mix_Resume(int(channel));
    }
}

}  // namespace Engine
