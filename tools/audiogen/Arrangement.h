// Places notes on a loop of whole bars in 4/4, sixteen steps a bar.
#pragma once

#include "Loop.h"
#include "Notes.h"

#include <array>
#include <functional>
#include <span>
#include <string_view>

namespace audiogen {

struct Hit {
    int step;
    double velocity;
};

struct ChordHit {
    int step;
    int tone;    // index for Chord::Tone
    int length;  // in sixteenths
    double velocity;
};

// A hit on every step of the bar, accented by a repeating four-step pattern.
constexpr std::array<Hit, STEPS_PER_BAR> EveryStep(std::array<double, 4> accents) {
    std::array<Hit, STEPS_PER_BAR> hits{};
    for (int i = 0; i < STEPS_PER_BAR; ++i) {
        hits[static_cast<std::size_t>(i)] = {i, accents[static_cast<std::size_t>(i % 4)]};
    }
    return hits;
}

using Voice = std::function<Buffer(double frequency, double seconds, double velocity)>;
using Drum = std::function<Buffer(double velocity)>;

class Arrangement {
public:
    Arrangement(double beatsPerMinute, int bars);

    int Bars() const { return m_bars; }
    int Length() const;
    double StepSeconds() const { return m_stepSeconds; }
    double Time(int bar, double step) const;
    LoopBuffer NewTrack() const { return LoopBuffer(Length()); }

    // Throws std::invalid_argument when the phrase does not fill exactly `bars` bars.
    void PlayPhrase(LoopBuffer& track, int bar, int bars, std::string_view text, const Voice& voice,
                    double velocity) const;
    void PlayChord(LoopBuffer& track, int bar, const Chord& chord, int lowestMidi, std::span<const ChordHit> hits,
                   const Voice& voice) const;
    // Timing jitter in steps and velocity spread (0..1) keep repeated hits from sounding stamped.
    void PlayHits(LoopBuffer& track, int bar, std::span<const Hit> hits, const Drum& drum, Random& random,
                  double jitterSteps = 0.0, double velocitySpread = 0.0) const;

private:
    int m_bars;
    double m_stepSeconds;
};

}  // namespace audiogen
