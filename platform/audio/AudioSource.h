#pragma once
#include "platform/engine/Component.h"
#include "platform/services/Resources.h"

namespace Engine {

/// Plays one clip at a time through the audio device (nothing audible headless, but
/// the same state: a clip that is not looping stops being played after its length).
/// A clip played on awake is heard from the first frame after the scene's starts, so a
/// start step that stops it (music switched off) leaves nothing audible.
class AudioSource : public Component {
public:
    const AudioClip& Clip() const { return m_clip; }
    void SetClip(AudioClip clip) { m_clip = std::move(clip); }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float Volume() const { return m_volume; }
    void SetVolume(float v);
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

    /// From the beginning of the clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return m_paused; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    AudioClip m_clip;
    bool m_loop = false;
    bool m_playOnAwake = false;
    float m_volume = 1;
    bool m_paused = false;
    bool m_playPending = false;  // play on awake, once the scene's starts have had their say
    int m_voice = -1;            // the device's handle while a clip is playing
};

/// The sound output: our mixer on SDL audio on the desktop, a silent clock-driven one headless.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts `clip`; answers a voice handle, or -1 when it cannot play.
    virtual int Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    /// The app went to the background: every voice holds, then resumes.
    virtual void PauseAll(bool paused) = 0;

    static AudioDevice& Current();
    static void Install(std::unique_ptr<AudioDevice> device);
};

}  // namespace Engine
