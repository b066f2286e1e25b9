/*
 * Converts between seconds, samples, pitch and gain, and supplies the noise source, filter,
 * sawtooth and buffer operations that sounds are built from. The converters and Saw keep no state;
 * Random and Biquad carry theirs from one call to the next, so the order of calls shapes the
 * output.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace audiogen {

int SamplesFor(double seconds) { return static_cast<int>(std::lround(seconds * SAMPLE_RATE)); }

double SecondsAt(std::size_t sample) { return static_cast<double>(sample) / SAMPLE_RATE; }

Buffer Silence(double seconds) { return Buffer(static_cast<std::size_t>(SamplesFor(seconds)), 0.0F); }

double MidiToFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double DecibelsToGain(double decibels) { return std::pow(10.0, decibels / 20.0); }

// Zero must be replaced: shifting and xoring zero gives zero again, so Next would return -1
// forever.
Random::Random(std::uint64_t seed) : m_state(seed != 0 ? seed : 1) {}

double Random::Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    // The top 53 bits fit a double exactly; divided by 2^52 they span 0 to just below 2, then
    // shift down to [-1, 1).
    return static_cast<double>(m_state >> 11) / static_cast<double>(1ULL << 52) - 1.0;
}

Biquad::Biquad(Kind kind, double frequency, double q) : m_kind(kind) { Tune(frequency, q); }

void Biquad::Tune(double frequency, double q) {
    // Capped at 19845 Hz, below the 22050 Hz Nyquist limit, past which sin(w) and alpha turn
    // negative and the filter becomes unstable.
    const double w = 2.0 * PI * std::min(frequency, 0.45 * SAMPLE_RATE) / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    switch (m_kind) {
        case Kind::LowPass:
            m_b0 = (1.0 - c) / 2.0;
            m_b1 = 1.0 - c;
            m_b2 = m_b0;
            break;
        case Kind::HighPass:
            m_b0 = (1.0 + c) / 2.0;
            m_b1 = -(1.0 + c);
            m_b2 = m_b0;
            break;
        case Kind::BandPass:
            m_b0 = alpha;
            m_b1 = 0.0;
            m_b2 = -alpha;
            break;
    }
    m_b0 /= a0;
    m_b1 /= a0;
    m_b2 /= a0;
    m_a1 = -2.0 * c / a0;
    m_a2 = (1.0 - alpha) / a0;
}

float Biquad::Process(float x) {
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return static_cast<float>(y);
}

double Saw(double phase, double step) {
    double value = 2.0 * phase - 1.0;
    // The bare ramp jumps from 1 to -1 at the wrap; within one step either side a parabola bends
    // both ends to meet at 0. With step 0.01, phase 0 gives -1 + 1 = 0 and phase 0.995 gives 0.99
    // - 0.25 = 0.74.
    if (phase < step) {
        const double t = phase / step;
        value -= t + t - t * t - 1.0;
    } else if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        value -= t * t + t + t + 1.0;
    }
    return value;
}

void Filter(Buffer& samples, Biquad filter) {
    for (float& s : samples) {
        s = filter.Process(s);
    }
}

void SoftClip(Buffer& samples, double drive) {
    for (float& s : samples) {
        // Dividing by drive leaves quiet samples near unity gain and holds peaks within 1 / drive.
        s = static_cast<float>(std::tanh(drive * s) / drive);
    }
}

float Peak(const Buffer& samples) {
    float peak = 0.0F;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

void NormalizePeak(Buffer& samples, double peakDecibels) {
    const float peak = Peak(samples);
    // Silence stays as it is; working out a gain for it would divide by zero.
    if (peak <= 0.0F) {
        return;
    }
    const auto gain = static_cast<float>(DecibelsToGain(peakDecibels) / peak);
    for (float& s : samples) {
        s *= gain;
    }
}

void FadeEdges(Buffer& samples, double fadeInSeconds, double fadeOutSeconds) {
    const int size = static_cast<int>(samples.size());
    const int in = std::min(SamplesFor(fadeInSeconds), size);
    const int out = std::min(SamplesFor(fadeOutSeconds), size);
    // A zero-length fade skips its loop, so the division by its length never runs.
    for (int i = 0; i < in; ++i) {
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (int i = 0; i < out; ++i) {
        samples[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

Buffer Scaled(Buffer samples, double gain) {
    for (float& s : samples) {
        s *= static_cast<float>(gain);
    }
    return samples;
}

// Source samples past the target's end are dropped; the target never grows.
void MixInto(Buffer& target, const Buffer& source, std::size_t offset, double gain) {
    const auto g = static_cast<float>(gain);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::size_t at = offset + i;
        if (at >= target.size()) {
            break;
        }
        target[at] += g * source[i];
    }
}

}  // namespace audiogen
