/*
 * Simulates playback from game time alone: a voice's progress is the time from its start until
 * now, or until its pause. A voice that has run out keeps its entry until it is stopped.
 */
#include "platform/audio/NullAudioDevice.h"

#include "platform/engine/Time.h"

namespace Engine {

int NullAudioDevice::Play(const AudioClip& clip, bool loop, float) {
    m_voices[++m_next] = Voice{clip->length, loop, Time::GameTime()};
    return m_next;
}

void NullAudioDevice::Pause(int voice) {
    auto it = m_voices.find(voice);
    // A second pause keeps the first moment, or the time between would count as played.
    if (it != m_voices.end() && it->second.pausedAt < 0) it->second.pausedAt = Time::GameTime();
}

void NullAudioDevice::Resume(int voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || it->second.pausedAt < 0) return;
    // A clip begun at 10, paused at 12 and resumed at 15 gets start 13, so 2 seconds still count
    // as played.
    it->second.start += Time::GameTime() - it->second.pausedAt;
    it->second.pausedAt = -1;
}

bool NullAudioDevice::IsPlaying(int voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return false;
    const Voice& v = it->second;
    if (v.loop) return true;
    const double now = v.pausedAt >= 0 ? v.pausedAt : Time::GameTime();
    return now - v.start < v.length;
}

}  // namespace Engine
