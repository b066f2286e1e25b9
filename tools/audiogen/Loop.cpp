/*
 * Holds one loop of fixed, nonzero length as a ring: a sound running past the end continues at the
 * start, so its tail is heard on the repeat. Echo and Filter each go round twice so that their
 * state carries across the seam.
 */
#include "Loop.h"

namespace audiogen {

LoopBuffer::LoopBuffer(int length) : m_samples(static_cast<std::size_t>(length), 0.0F) {}

void LoopBuffer::Add(const Buffer& sound, double startSeconds, double gain) {
    const std::size_t size = m_samples.size();
    std::size_t at = static_cast<std::size_t>(SamplesFor(startSeconds)) % size;
    const auto g = static_cast<float>(gain);
    for (float s : sound) {
        m_samples[at] += g * s;
        at = at + 1 == size ? 0 : at + 1;
    }
}

void LoopBuffer::Add(const LoopBuffer& track, double gain) { MixInto(m_samples, track.m_samples, 0, gain); }

void LoopBuffer::Echo(double delaySeconds, double feedback, double wet) {
    const std::size_t size = m_samples.size();
    const std::size_t delay = static_cast<std::size_t>(SamplesFor(delaySeconds)) % size;
    Buffer echoes(size, 0.0F);
    const auto fb = static_cast<float>(feedback);
    // The second pass fills in the echoes that wrapped past the end during the first.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t n = 0; n < size; ++n) {
            // Adding size first keeps the unsigned subtraction from dropping below zero.
            const std::size_t from = (n + size - delay) % size;
            echoes[n] = fb * (m_samples[from] + echoes[from]);
        }
    }
    MixInto(m_samples, echoes, 0, wet);
}

void LoopBuffer::Filter(Biquad filter) {
    // This pass discards its output; it only brings the filter to the state it should have on
    // re-entering the loop's start.
    for (float s : m_samples) {
        filter.Process(s);
    }
    for (float& s : m_samples) {
        s = filter.Process(s);
    }
}

}  // namespace audiogen
