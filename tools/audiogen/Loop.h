// A track whose end runs on into its start, so the music loops without a seam.
#pragma once

#include "Dsp.h"

namespace audiogen {

class LoopBuffer {
public:
    explicit LoopBuffer(int length);

    // Tails that run past the end wrap round to the start, as they would when looping.
    void Add(const Buffer& sound, double startSeconds, double gain);
    void Add(const LoopBuffer& track, double gain);
    // Feedback echo computed around the loop, so the echoes of the last bar land on the first.
    void Echo(double delaySeconds, double feedback, double wet);
    // Runs the filter twice round the loop and keeps the second pass: no start-up transient.
    void Filter(Biquad filter);

    const Buffer& Samples() const { return m_samples; }
    Buffer& Samples() { return m_samples; }

private:
    Buffer m_samples;
};

}  // namespace audiogen
