#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SdlMusic.h"

namespace Engine {

/// The sound output on the mixer: a short clip is decoded once into memory and each
/// playing one takes a mixer channel (more channels are added when all are busy);
/// a long clip (music) streams from its file on the mixer's one music stream.
/// A voice handle stays valid until its channel or the stream plays something else.
class SdlAudioDevice : public AudioDevice {
public:
    /// Opens the output at 44.1 kHz; null when there is none (the reason is logged).
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    int Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void PauseAll(bool paused) override;

    /// What the output plays, for tests.
    const SdlMixer& Mixer() const { return *m_mixer; }

private:
    explicit SdlAudioDevice(std::unique_ptr<SdlMixer> mixer);
    const SdlMixer::Sound* Chunk(const ClipAsset& clip);
    int StartChannel(const SdlMixer::Sound& sound, bool loop);
    int ChannelOf(int voice) const;

    std::unique_ptr<SdlMixer> m_mixer;
    std::unique_ptr<SdlMusic> m_music;  // closed before the output

    std::map<std::string, const SdlMixer::Sound*> m_chunks;  // null: the file could not be decoded
    std::vector<int> m_voiceOn;                              // by channel; 0: none
    std::vector<bool> m_heldByGame;                          // by channel: paused by its source
    int m_lastVoice = 0;
    bool m_allPaused = false;
};

}  // namespace Engine
