#pragma once
#include <map>
#include <string>

#include "platform/sdl/SdlMixer.h"

namespace Engine {

/// The mixer's one music stream: long clips are decoded while they play instead of
/// whole into memory. The voice started last owns the stream; an earlier one then
/// reads as not playing.
class SdlMusic {
public:
    explicit SdlMusic(SdlMixer& mixer) : m_mixer(mixer) {}
    SdlMusic(const SdlMusic&) = delete;
    SdlMusic& operator=(const SdlMusic&) = delete;
    ~SdlMusic();

    /// Opens `file` for streaming once; false (logged) when it cannot be decoded.
    bool CanPlay(const std::string& file);
    /// Starts `file` from its beginning as `voice`; false when the mixer refuses.
    bool Play(int voice, const std::string& file, bool loop, float volume, bool backgrounded);
    bool Owns(int voice) const { return voice > 0 && voice == m_voice; }
    void Stop();
    void Pause();
    void Resume(bool backgrounded);
    bool IsPlaying() const;
    void SetVolume(float volume);
    void PauseAll(bool paused);

private:
    SdlMixer& m_mixer;
    std::map<std::string, SdlMixer::Music*> m_streams;  // null: the file could not be decoded
    int m_voice = 0;                                    // 0: the stream plays none of ours
    bool m_heldByGame = false;
};

}  // namespace Engine
