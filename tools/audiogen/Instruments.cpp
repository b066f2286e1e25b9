/*
 * Renders single notes and drum hits into fresh buffers. Marimba, Kalimba and Bell sum decaying
 * sines through Struck, Bass and Pad run their own oscillators under an envelope, and the drums
 * layer Drop's falling sines with NoiseBurst's filtered noise or use one of them alone. Velocity
 * scales the finished sound last. Noise comes from the caller's generator, so successive hits
 * differ and the order of calls matters.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace audiogen {
namespace {

struct Partial {
    double ratio;
    double amplitude;
    double decaySeconds;
};

// A struck bar or tine: decaying sines at the body's (often inharmonic) partials.
Buffer Struck(double frequency, double velocity, std::initializer_list<Partial> partials, double seconds) {
    Buffer out = Silence(seconds);
    for (const Partial& p : partials) {
        const double f = frequency * p.ratio;
        // Partials near or above the 22050 Hz limit are skipped, since those above it would fold
        // back as false lower tones: a 1760 Hz Kalimba loses its 12.1 partial (21296 Hz) but keeps
        // the 5.6 one (9856 Hz).
        if (f > 0.45 * SAMPLE_RATE) {
            continue;
        }
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double t = SecondsAt(n);
            out[n] += static_cast<float>(p.amplitude * std::exp(-t / p.decaySeconds) * std::sin(2.0 * PI * f * t));
        }
    }
    FadeEdges(out, 0.001, 0.02);
    return Scaled(std::move(out), velocity);
}

// Filtered noise with an exponential decay; the workhorse of the drum kit.
Buffer NoiseBurst(Random& random, Biquad filter, double decaySeconds, double seconds) {
    Buffer out = Silence(seconds);
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = SecondsAt(n);
        // The decay shapes the noise before the filter, so the filter's own ringing is not cut
        // short by it.
        out[n] = filter.Process(static_cast<float>(random.Next() * std::exp(-t / decaySeconds)));
    }
    return out;
}

// A sine whose pitch falls from frequency * (1 + bend) to frequency: drum heads.
Buffer Drop(double frequency, double bend, double bendSeconds, double decaySeconds, double seconds) {
    Buffer out = Silence(seconds);
    double phase = 0.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = SecondsAt(n);
        out[n] = static_cast<float>(std::sin(2.0 * PI * phase) * std::exp(-t / decaySeconds));
        // Phase is summed step by step because the pitch moves; multiplying a changing frequency
        // by t would give the wrong pitch. Kick starts at 50 * (1 + 2.2) = 160 Hz and settles
        // towards 50.
        phase += frequency * (1.0 + bend * std::exp(-t / bendSeconds)) / SAMPLE_RATE;
    }
    return out;
}

}  // namespace

Buffer Marimba(double frequency, double velocity) {
    // Low bars ring longer; a harder stroke brings out the upper partials.
    const double ring = std::clamp(0.55 * std::sqrt(523.0 / frequency), 0.25, 0.9);
    // Velocity counts twice for the upper partials, here and in Struck's final scaling: at 0.5,
    // bright is 0.7 and the 3.93 partial starts at 0.21 of the fundamental rather than 0.3.
    const double bright = 0.4 + 0.6 * velocity;
    return Struck(frequency, velocity, {{1.0, 1.0, ring}, {3.93, 0.3 * bright, 0.06}, {9.2, 0.08 * bright, 0.015}},
                  4.0 * ring);
}

Buffer Kalimba(double frequency, double velocity) {
    // At 440 Hz the decay time is 0.5 s; 110 Hz would give 1.0 and is held at 0.7. The buffer
    // lasts four decay times, by when the fundamental is down to about 2%.
    const double ring = std::clamp(0.5 * std::sqrt(440.0 / frequency), 0.2, 0.7);
    return Struck(frequency, velocity, {{1.0, 1.0, ring}, {5.6, 0.18, 0.035}, {12.1, 0.05, 0.01}}, 4.0 * ring);
}

Buffer Bell(double frequency, double velocity) {
    return Struck(frequency, velocity, {{1.0, 1.0, 0.25}, {2.42, 0.45, 0.09}, {4.15, 0.2, 0.04}}, 0.9);
}

Buffer Bass(double frequency, double seconds, double velocity) {
    // Upper harmonics keep the line audible on a phone speaker that cannot play the root.
    Buffer out = Silence(seconds + 0.06);
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = SecondsAt(n);
        const double w = 2.0 * PI * frequency * t;
        const double tone = std::sin(w) + 0.45 * std::sin(2.0 * w) + 0.2 * std::sin(3.0 * w);
        // Starts from 1 at the note's end, so the level does not jump; the extra 0.06 s holds five
        // of its 12 ms time constants, down to under 1%.
        const double release = t > seconds ? std::exp(-(t - seconds) / 0.012) : 1.0;
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.4) * release;
        // The envelope multiplies after tanh, so the tone keeps its added harmonics as it fades
        // instead of growing purer.
        out[n] = static_cast<float>(std::tanh(1.3 * tone) * env);
    }
    Filter(out, Biquad(Biquad::Kind::LowPass, 900.0, 0.7));
    FadeEdges(out, 0.0, 0.005);
    return Scaled(std::move(out), velocity);
}

Buffer Pad(double frequency, double seconds, double velocity) {
    constexpr double ATTACK = 0.3;
    constexpr double RELEASE = 0.6;
    Buffer out = Silence(seconds + RELEASE);
    // Detuned by 0.4% each way: at 220 Hz the voices sit at 219.12 and 220.88 Hz and beat about
    // 1.8 times a second.
    const double lowStep = frequency * 0.996 / SAMPLE_RATE;
    const double highStep = frequency * 1.004 / SAMPLE_RATE;
    double low = 0.0;
    double high = 0.37;  // the detuned voices start apart so they do not cancel
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = SecondsAt(n);
        // Reaches zero as the buffer ends, so the tail needs no FadeEdges call.
        const double release = t > seconds ? std::max(0.0, 1.0 - (t - seconds) / RELEASE) : 1.0;
        const double env = std::min(1.0, t / ATTACK) * release;
        out[n] = static_cast<float>(0.5 * env * (Saw(low, lowStep) + Saw(high, highStep)));
        low = std::fmod(low + lowStep, 1.0);
        high = std::fmod(high + highStep, 1.0);
    }
    Filter(out, Biquad(Biquad::Kind::LowPass, 1100.0, 0.6));
    return Scaled(std::move(out), velocity);
}

Buffer Kick(double velocity, Random& random) {
    // The beater's click carries the beat on small speakers that drop the body.
    Buffer out = Drop(50.0, 2.2, 0.03, 0.16, 0.4);
    MixInto(out, NoiseBurst(random, Biquad(Biquad::Kind::BandPass, 2500.0, 0.8), 0.003, 0.02), 0, 0.6);
    FadeEdges(out, 0.0, 0.02);
    return Scaled(std::move(out), velocity);
}

Buffer Conga(double frequency, double velocity, Random& random) {
    Buffer out = Drop(frequency, 0.25, 0.015, 0.12, 0.5);
    MixInto(out, NoiseBurst(random, Biquad(Biquad::Kind::BandPass, 1400.0, 1.0), 0.004, 0.03), 0, 0.5);
    FadeEdges(out, 0.0, 0.02);
    return Scaled(std::move(out), velocity);
}

Buffer Snare(double velocity, Random& random) {
    Buffer out = Drop(190.0, 0.3, 0.01, 0.05, 0.3);
    // Zero bend holds the pitch steady, but bendSeconds must stay nonzero because Drop still
    // divides by it.
    MixInto(out, Drop(330.0, 0.0, 1.0, 0.03, 0.2), 0, 0.35);
    MixInto(out, NoiseBurst(random, Biquad(Biquad::Kind::BandPass, 3500.0, 0.6), 0.08, 0.3), 0, 1.4);
    FadeEdges(out, 0.0, 0.02);
    return Scaled(std::move(out), velocity);
}

Buffer Rim(double velocity, Random& random) {
    Buffer out = Drop(520.0, 0.0, 1.0, 0.02, 0.12);
    MixInto(out, NoiseBurst(random, Biquad(Biquad::Kind::BandPass, 1800.0, 4.0), 0.012, 0.12), 0, 2.5);
    FadeEdges(out, 0.0, 0.01);
    return Scaled(std::move(out), velocity);
}

Buffer Clap(double velocity, Random& random) {
    // Three hands a few milliseconds apart, then the room.
    Buffer out = Silence(0.3);
    for (double at : {0.0, 0.011, 0.022}) {
        MixInto(out, NoiseBurst(random, Biquad(Biquad::Kind::BandPass, 1300.0, 1.2), 0.004, 0.03),
                static_cast<std::size_t>(SamplesFor(at)), 1.0);
    }
    // Starts at 0.025 s and lasts 0.27 s, ending just inside the 0.3 s buffer; MixInto would drop
    // anything past it.
    MixInto(out, NoiseBurst(random, Biquad(Biquad::Kind::BandPass, 1300.0, 1.0), 0.07, 0.27),
            static_cast<std::size_t>(SamplesFor(0.025)), 0.6);
    FadeEdges(out, 0.0, 0.02);
    return Scaled(std::move(out), 1.6 * velocity);
}

Buffer Hat(double velocity, double decaySeconds, Random& random) {
    // Six decay times bring the noise down to about 0.25%: a decay of 0.03 gives 0.18 s of sound,
    // 0.12 gives 0.72 s.
    Buffer out = NoiseBurst(random, Biquad(Biquad::Kind::HighPass, 7000.0, 0.7), decaySeconds, 6.0 * decaySeconds);
    FadeEdges(out, 0.0, decaySeconds);
    return Scaled(std::move(out), velocity);
}

Buffer Shaker(double velocity, Random& random) {
    Buffer out = NoiseBurst(random, Biquad(Biquad::Kind::BandPass, 5500.0, 1.2), 0.035, 0.15);
    FadeEdges(out, 0.008, 0.03);  // the beads swing in rather than strike
    return Scaled(std::move(out), 1.5 * velocity);
}

Buffer Clave(double velocity) {
    Buffer out = Drop(1900.0, 0.0, 1.0, 0.025, 0.15);
    MixInto(out, Drop(1900.0 * 2.7, 0.0, 1.0, 0.01, 0.05), 0, 0.2);
    FadeEdges(out, 0.0005, 0.01);
    return Scaled(std::move(out), velocity);
}

}  // namespace audiogen
