/*
 * Keeps one source's playing state in step with a voice on the current audio device. A
 * play-on-awake clip waits as a flag that LateUpdate turns into a real Play, and a Stop before
 * that cancels it unheard. Calls reach the device only while a voice handle of zero or more is
 * held.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/engine/Runtime.h"

namespace Engine {

AudioDevice& AudioDevice::Current() { return Runtime::Current().Audio(); }
void AudioDevice::Install(std::unique_ptr<AudioDevice> device) { Runtime::Current().InstallAudio(std::move(device)); }

void AudioSource::SetVolume(float v) {
    m_volume = std::clamp(v, 0.0f, 1.0f);
    if (m_voice >= 0) AudioDevice::Current().SetVolume(m_voice, m_volume);
}

void AudioSource::Play() {
    // The old voice is stopped first; overwriting its handle would leave it playing with no way to
    // reach it.
    Stop();
    m_playPending = false;
    if (!m_clip) return;
    m_voice = AudioDevice::Current().Play(m_clip, m_loop, m_volume);
}

void AudioSource::Stop() {
    if (m_voice >= 0) AudioDevice::Current().Stop(m_voice);
    m_voice = -1;
    m_paused = false;
    m_playPending = false;
}

void AudioSource::Pause() {
    if (m_playPending) Play();  // paused from its start, as a played clip would be
    if (!IsPlaying()) return;
    AudioDevice::Current().Pause(m_voice);
    m_paused = true;
}

void AudioSource::UnPause() {
    if (!m_paused) return;
    AudioDevice::Current().Resume(m_voice);
    m_paused = false;
}

// A clip still waiting to start already counts as playing.
bool AudioSource::IsPlaying() const {
    if (m_playPending) return true;
    return m_voice >= 0 && !m_paused && AudioDevice::Current().IsPlaying(m_voice);
}

void AudioSource::Awake() { m_playPending = m_playOnAwake; }

void AudioSource::LateUpdate() {
    if (m_playPending) Play();
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine
