#pragma once
#include <map>

#include "platform/audio/AudioSource.h"

namespace Engine {

/// Plays nothing, but keeps time like a real device: a voice stops being played once
/// its clip's length of game time has passed (never, when looping).
class NullAudioDevice : public AudioDevice {
public:
    int Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override { m_voices.erase(voice); }
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int, float) override {}
    void PauseAll(bool) override {}

private:
    struct Voice {
        float length;
        bool loop;
        double start;  // game time the clip began, shifted by pauses
        double pausedAt = -1;
    };
    std::map<int, Voice> m_voices;
    int m_next = 0;
};

}  // namespace Engine
