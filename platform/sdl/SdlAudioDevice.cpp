/*
 * Plays clips as voices, numbered upwards from 1. Play sends a clip of more than ten seconds to
 * the one music stream and others to a mixer channel; the calls that take a voice ask the stream
 * first, then search the channels. m_voiceOn and m_heldByGame are indexed by channel and must grow
 * together with the mixer's channel count. A pause by the game and a pause of the whole app are
 * tracked apart, so that ending one does not end the other.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;
// Longer clips stream: decoded whole, the two music tracks took 12 MB.
constexpr float kLongestDecodedSeconds = 10;
constexpr int kOutputRate = 44100;

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlMixer> mixer = SdlMixer::Open(kOutputRate);
    if (!mixer) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        // The audio subsystem stays up until exit: closing it waits ~100 ms for SDL's
        // device-watching thread, on the start-up path.
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(mixer)));
}

// The music is built on *m_mixer, so m_mixer has to stay declared before m_music.
SdlAudioDevice::SdlAudioDevice(std::unique_ptr<SdlMixer> mixer)
    : m_mixer(std::move(mixer)), m_music(std::make_unique<SdlMusic>(*m_mixer)) {
    m_mixer->SetChannels(kFirstChannels);
    m_voiceOn.assign(kFirstChannels, 0);
    m_heldByGame.assign(kFirstChannels, false);
}

SdlAudioDevice::~SdlAudioDevice() {
    m_mixer->Halt(-1);
    // Members would otherwise outlive this body: the music has to go before the mixer it was built
    // on, and both before the audio subsystem is quit.
    m_music.reset();
    m_mixer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlMixer::Sound* SdlAudioDevice::Chunk(const ClipAsset& clip) {
    // A failed decode stays in the map as null, so a bad file is tried and logged once, not at
    // each Play.
    auto [it, inserted] = m_chunks.try_emplace(clip.file, nullptr);
    if (!inserted) return it->second;
    std::string error;
    it->second = m_mixer->LoadSound(clip.file, error);
    if (!it->second) Log::Warning("Cannot decode sound " + clip.file + ": " + error);
    return it->second;
}

int SdlAudioDevice::StartChannel(const SdlMixer::Sound& sound, bool loop) {
    int channel = m_mixer->Play(sound, loop);
    const int count = int(m_voiceOn.size());
    if (channel < 0 && count < kMostChannels) {
        // Doubles from 16 through 32, 64 and 128 up to 256, then tries once more; at 256 the sound
        // is dropped with a warning.
        const int more = std::min(count * 2, kMostChannels);
        m_mixer->SetChannels(more);
        m_voiceOn.resize(std::size_t(more), 0);
        m_heldByGame.resize(std::size_t(more), false);
        channel = m_mixer->Play(sound, loop);
    }
    if (channel < 0) Log::Warning("Cannot play a sound: every channel is busy");
    return channel;
}

int SdlAudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
    // The number is used up only when the stream starts; after a failure the next voice gets it.
    if (clip && clip->length > kLongestDecodedSeconds)
        return m_music->Play(m_lastVoice + 1, clip->file, loop, volume, m_allPaused) ? ++m_lastVoice : -1;
    const SdlMixer::Sound* sound = clip ? Chunk(*clip) : nullptr;
    if (!sound) return -1;
    const int channel = StartChannel(*sound, loop);
    if (channel < 0) return -1;
    m_mixer->SetVolume(channel, volume);
    // Started while the app is in the background: it waits with the others.
    if (m_allPaused) m_mixer->Pause(channel);
    // Overwriting the slot ends the handle of the voice that played here before: ChannelOf no
    // longer finds it.
    m_voiceOn[std::size_t(channel)] = ++m_lastVoice;
    m_heldByGame[std::size_t(channel)] = false;
    return m_lastVoice;
}

int SdlAudioDevice::ChannelOf(int voice) const {
    // 0 marks a channel without a voice, so searching for it would return an idle channel.
    if (voice <= 0) return -1;
    const auto it = std::find(m_voiceOn.begin(), m_voiceOn.end(), voice);
    return it == m_voiceOn.end() ? -1 : int(it - m_voiceOn.begin());
}

void SdlAudioDevice::Stop(int voice) {
    if (m_music->Owns(voice)) return m_music->Stop();
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    m_mixer->Halt(channel);
    m_voiceOn[std::size_t(channel)] = 0;
    m_heldByGame[std::size_t(channel)] = false;
}

void SdlAudioDevice::Pause(int voice) {
    if (m_music->Owns(voice)) return m_music->Pause();
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    m_mixer->Pause(channel);
    // Tells PauseAll(false) to leave this channel paused.
    m_heldByGame[std::size_t(channel)] = true;
}

void SdlAudioDevice::Resume(int voice) {
    if (m_music->Owns(voice)) return m_music->Resume(m_allPaused);
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    // While the whole app is paused only the mark is cleared; PauseAll(false) then starts the
    // channel.
    m_heldByGame[std::size_t(channel)] = false;
    if (!m_allPaused) m_mixer->Resume(channel);
}

// A paused channel counts as playing; a finished one may already play another voice.
bool SdlAudioDevice::IsPlaying(int voice) const {
    if (m_music->Owns(voice)) return m_music->IsPlaying();
    const int channel = ChannelOf(voice);
    // A finished sound keeps its number in m_voiceOn until the channel is reused, so the mixer has
    // to be asked as well.
    return channel >= 0 && m_mixer->Playing(channel);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (m_music->Owns(voice)) return m_music->SetVolume(volume);
    const int channel = ChannelOf(voice);
    if (channel >= 0) m_mixer->SetVolume(channel, volume);
}

void SdlAudioDevice::PauseAll(bool paused) {
    if (paused == m_allPaused) return;
    m_allPaused = paused;
    m_music->PauseAll(paused);
    for (std::size_t channel = 0; channel < m_voiceOn.size(); ++channel) {
        // If the game paused voice 5 before the app went to the background, it stays paused on
        // return until Resume(5).
        if (m_voiceOn[channel] == 0 || m_heldByGame[channel]) continue;
        if (paused) m_mixer->Pause(int(channel));
        else m_mixer->Resume(int(channel));
    }
}

}  // namespace Engine
