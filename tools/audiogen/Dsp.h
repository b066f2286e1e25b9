// Small signal-processing kit shared by the instruments, the music and the effects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audiogen {

inline constexpr int SAMPLE_RATE = 44100;
inline constexpr double PI = 3.14159265358979323846;

using Buffer = std::vector<float>;

int SamplesFor(double seconds);
double SecondsAt(std::size_t sample);
Buffer Silence(double seconds);
double MidiToFrequency(double midi);
double DecibelsToGain(double decibels);

// Fixed-seed xorshift: the standard distributions differ between libraries, this does not.
class Random {
public:
    explicit Random(std::uint64_t seed);
    double Next();  // uniform in [-1, 1)

private:
    std::uint64_t m_state;
};

// RBJ biquad; Tune keeps the state so a filter can sweep while it runs.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind kind, double frequency, double q);
    void Tune(double frequency, double q);
    float Process(float x);

private:
    Kind m_kind;
    double m_b0 = 0, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// Band-limited sawtooth (polyBLEP); phase in [0, 1), step = frequency / rate.
double Saw(double phase, double step);

void Filter(Buffer& samples, Biquad filter);
void SoftClip(Buffer& samples, double drive);
float Peak(const Buffer& samples);
void NormalizePeak(Buffer& samples, double peakDecibels);
// A short linear ramp at each end so a one-shot starts and stops at silence.
void FadeEdges(Buffer& samples, double fadeInSeconds, double fadeOutSeconds);
Buffer Scaled(Buffer samples, double gain);
void MixInto(Buffer& target, const Buffer& source, std::size_t offset, double gain);

}  // namespace audiogen
