#pragma once
#include <memory>
#include <string>

namespace Engine {

/// Mixes the sound output: channels that each play a clip decoded whole, and one music
/// stream decoded while it plays. On the desktop our own on SDL's audio device, decoding
/// with libvorbisfile (Debian's SDL_mixer links FluidSynth and a dozen libraries more,
/// all loaded at start); in the browser SDL_mixer's. Volumes are 0 to 1. A paused
/// channel or stream counts as playing.
class SdlMixer {
public:
    struct Sound;
    struct Music;

    /// Opens the output at `rate` Hz, stereo; null when there is none (SDL's error says why).
    static std::unique_ptr<SdlMixer> Open(int rate);
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    /// A clip of the resources decoded whole (Ogg Vorbis or WAV), kept until the mixer
    /// closes; null, with the reason, when it cannot be decoded.
    Sound* LoadSound(const std::string& file, std::string& error);
    /// A clip of the resources to stream; null, with the reason, when it cannot be decoded.
    Music* LoadMusic(const std::string& file, std::string& error);

    void SetChannels(int count);
    int Channels() const;
    /// Starts `sound` on a free channel; -1 when every channel is busy.
    int Play(const Sound& sound, bool loop);
    void Halt(int channel);
    void Pause(int channel);
    void Resume(int channel);
    bool Playing(int channel) const;
    void SetVolume(int channel, float volume);
    /// How many channels are paused.
    int PausedChannels() const;
    /// How many channels play (paused ones too).
    int PlayingChannels() const;

    /// Starts `music` from its beginning on the stream, replacing what played there.
    bool PlayMusic(Music& music, bool loop);
    void HaltMusic();
    void PauseMusic();
    void ResumeMusic();
    bool MusicPlaying() const;
    bool MusicPaused() const;
    void SetMusicVolume(float volume);

private:
    struct State;
    explicit SdlMixer(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace Engine
