#include "Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace audiogen {
namespace {

// With the music's peak as high, an effect over the music never reaches full scale.
constexpr double EFFECT_PEAK_DB = -6.5;

Buffer Finish(Buffer samples, double fadeOutSeconds) {
    FadeEdges(samples, 0.0005, fadeOutSeconds);
    NormalizePeak(samples, EFFECT_PEAK_DB);
    return samples;
}

// A glockenspiel-like strike: a pure tone with a quick, bright inharmonic shimmer.
void AddChimeNote(Buffer& out, double startSeconds, double frequency, double gain, double ringSeconds) {
    const std::size_t start = static_cast<std::size_t>(SamplesFor(startSeconds));
    for (std::size_t n = start; n < out.size(); ++n) {
        const double t = SecondsAt(n - start);
        const double w = 2.0 * PI * frequency * t;
        const double tone = std::sin(w) * std::exp(-t / ringSeconds) + 0.35 * std::sin(2.76 * w) * std::exp(-t / 0.04);
        out[n] += static_cast<float>(gain * std::min(1.0, t / 0.001) * tone);
    }
}

// The first three formants (Hz) of a vowel, for the voice of the game-over phrase.
using Vowel = std::array<double, 3>;
constexpr Vowel OO = {320.0, 800.0, 2400.0};
constexpr Vowel AH = {750.0, 1200.0, 2600.0};
constexpr Vowel AW = {570.0, 880.0, 2450.0};
constexpr std::array<double, 3> FORMANT_Q = {4.0, 6.0, 8.0};
constexpr std::array<float, 3> FORMANT_GAIN = {1.0F, 0.6F, 0.25F};

Vowel Blend(const Vowel& a, const Vowel& b, double x) {
    Vowel mixed{};
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        mixed[i] = a[i] + (b[i] - a[i]) * x;
    }
    return mixed;
}

// The voice's source through its vocal tract; the filters retune every sample as the vowel moves.
class Formants {
public:
    Formants()
        : m_filters{Biquad(Biquad::Kind::BandPass, OO[0], FORMANT_Q[0]),
                    Biquad(Biquad::Kind::BandPass, OO[1], FORMANT_Q[1]),
                    Biquad(Biquad::Kind::BandPass, OO[2], FORMANT_Q[2])} {}

    float Process(float source, const Vowel& vowel) {
        float out = 0.0F;
        for (std::size_t i = 0; i < m_filters.size(); ++i) {
            m_filters[i].Tune(vowel[i], FORMANT_Q[i]);
            out += FORMANT_GAIN[i] * m_filters[i].Process(source);
        }
        return out;
    }

private:
    std::array<Biquad, 3> m_filters;
};

struct Syllable {
    double start;
    double length;
    double midi;
    bool last;  // held, sagging and with vibrato
};

constexpr std::array<Syllable, 4> PHRASE = {{
    {0.00, 0.22, 67.0, false},
    {0.24, 0.22, 66.0, false},
    {0.48, 0.22, 65.0, false},
    {0.72, 0.62, 64.0, true},
}};

struct VoiceState {
    double midi;
    Vowel vowel;
    double gain;
};

// Where the phrase wants the voice at time t: each syllable opens from "oo" to "ah";
// the held last one then closes to "aw", sags and wavers.
VoiceState PhraseAt(double t) {
    VoiceState state = {PHRASE.front().midi, OO, 0.0};
    for (const Syllable& s : PHRASE) {
        const double u = t - s.start;
        const double releaseSeconds = s.last ? 0.06 : 0.02;
        if (u < 0.0 || u > s.length + releaseSeconds) {
            continue;
        }
        const double open = std::min(1.0, u / 0.08);
        state.vowel = Blend(OO, AH, open);
        state.midi = s.midi;
        if (s.last) {
            const double held = std::min(1.0, u / s.length);
            state.vowel = Blend(state.vowel, AW, held);
            state.midi += -1.5 * held * held + 0.25 * std::min(1.0, u / 0.3) * std::sin(2.0 * PI * 5.5 * u);
        }
        const double release = u > s.length ? std::max(0.0, 1.0 - (u - s.length) / releaseSeconds) : 1.0;
        state.gain = std::min(1.0, u / 0.05) * release;  // a soft "w" onset
    }
    return state;
}

// A quick major arpeggio upwards; the top note rings longest.
Buffer Chime() {
    Buffer out = Silence(0.45);
    constexpr std::array<double, 4> NOTES = {84.0, 88.0, 91.0, 96.0};  // C6 E6 G6 C7
    for (std::size_t i = 0; i < NOTES.size(); ++i) {
        const bool top = i + 1 == NOTES.size();
        AddChimeNote(out, 0.05 * static_cast<double>(i), MidiToFrequency(NOTES[i]), top ? 1.0 : 0.7, top ? 0.12 : 0.06);
    }
    return out;
}

Buffer Thud() {
    Random random(0xB007);
    Buffer out = Silence(0.2);
    Biquad slapFilter(Biquad::Kind::BandPass, 2000.0, 0.8);
    double thudPhase = 0.0;
    double pockPhase = 0.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = SecondsAt(n);
        // The thud falls fast in pitch; the leather slap is a few milliseconds of noise; the ball's shell
        // pocks in the midrange, which is what a phone speaker actually plays.
        const double thud = std::sin(2.0 * PI * thudPhase) * std::exp(-t / 0.04);
        thudPhase += (85.0 + 170.0 * std::exp(-t / 0.012)) / SAMPLE_RATE;
        const double slap = slapFilter.Process(static_cast<float>(random.Next() * std::exp(-t / 0.007)));
        const double pock = std::sin(2.0 * PI * pockPhase) * std::exp(-t / 0.03);
        pockPhase += 400.0 * (1.0 + 0.2 * std::exp(-t / 0.01)) / SAMPLE_RATE;
        out[n] = static_cast<float>(std::tanh(1.2 * (thud + 3.5 * slap + 0.8 * pock)));
    }
    FadeEdges(out, 0.0005, 0.03);
    return out;
}

}  // namespace

Buffer SuccessSound() { return Finish(Chime(), 0.05); }

// The kick starts on the frame after the success chime and cuts it off on the one
// effects source, so it carries the chime, a little softer, over the boot's thud.
Buffer KickSound() {
    Buffer out = Chime();
    MixInto(out, Thud(), 0, 1.6);
    return Finish(std::move(out), 0.05);
}

Buffer ClickSound() {
    // A short wooden tick: a damped high tone over a breath of noise.
    Random random(0xC11C);
    Buffer out = Silence(0.06);
    Biquad air(Biquad::Kind::BandPass, 3500.0, 1.2);
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = SecondsAt(n);
        const double tone = std::sin(2.0 * PI * 1800.0 * t) * std::exp(-t / 0.008);
        const double noise = air.Process(static_cast<float>(random.Next())) * std::exp(-t / 0.004);
        out[n] = static_cast<float>(0.8 * tone + 1.5 * noise);
    }
    return Finish(std::move(out), 0.02);
}

Buffer GameOverSound() {
    Buffer out = Silence(1.42);
    Formants tract;
    // Glides on pitch and vowel: jumps in a resonant filter's tuning would click.
    const double glide = 1.0 - std::exp(-1.0 / (0.015 * SAMPLE_RATE));
    VoiceState voice = PhraseAt(0.0);
    double phase = 0.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const VoiceState target = PhraseAt(SecondsAt(n));
        voice.midi += (target.midi - voice.midi) * glide;
        voice.vowel = Blend(voice.vowel, target.vowel, glide);
        voice.gain = target.gain;
        const double step = MidiToFrequency(voice.midi) / SAMPLE_RATE;
        const auto source = static_cast<float>(voice.gain * Saw(phase, step));
        phase = std::fmod(phase + step, 1.0);
        out[n] = tract.Process(source, voice.vowel);
    }
    return Finish(std::move(out), 0.08);
}

}  // namespace audiogen
