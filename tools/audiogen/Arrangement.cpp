/*
 * Turns bar and step positions into seconds, renders each note through a caller-supplied voice or
 * drum, and adds the result to a LoopBuffer, which wraps tails past the loop's end back to its
 * start. An Arrangement keeps just the step duration and bar count; the caller passes in the track
 * and, for drum hits, the random generator.
 */
#include "Arrangement.h"

#include <stdexcept>
#include <string>

namespace audiogen {

// At 120 BPM a step lasts 60 / 120 / 4 = 0.125 s.
Arrangement::Arrangement(double beatsPerMinute, int bars) : m_bars(bars), m_stepSeconds(60.0 / beatsPerMinute / 4.0) {}

int Arrangement::Length() const { return SamplesFor(m_bars * STEPS_PER_BAR * m_stepSeconds); }

double Arrangement::Time(int bar, double step) const { return (bar * STEPS_PER_BAR + step) * m_stepSeconds; }

void Arrangement::PlayPhrase(LoopBuffer& track, int bar, int bars, std::string_view text, const Voice& voice,
                             double velocity) const {
    const Phrase phrase = ParsePhrase(text);
    // Checked before the first note is added, so a phrase of the wrong length leaves the track
    // untouched.
    if (phrase.length != bars * STEPS_PER_BAR) {
        throw std::invalid_argument("phrase at bar " + std::to_string(bar) + " lasts " + std::to_string(phrase.length) +
                                    " steps instead of " + std::to_string(bars * STEPS_PER_BAR));
    }
    for (const PhraseNote& note : phrase.notes) {
        const Buffer sound = voice(MidiToFrequency(note.midi), note.length * m_stepSeconds, velocity);
        track.Add(sound, Time(bar, note.step), 1.0);
    }
}

void Arrangement::PlayChord(LoopBuffer& track, int bar, const Chord& chord, int lowestMidi,
                            std::span<const ChordHit> hits, const Voice& voice) const {
    for (const ChordHit& hit : hits) {
        const double frequency = MidiToFrequency(chord.Tone(hit.tone, lowestMidi));
        track.Add(voice(frequency, hit.length * m_stepSeconds, hit.velocity), Time(bar, hit.step), 1.0);
    }
}

void Arrangement::PlayHits(LoopBuffer& track, int bar, std::span<const Hit> hits, const Drum& drum, Random& random,
                           double jitterSteps, double velocitySpread) const {
    for (const Hit& hit : hits) {
        // Jitter only delays: a hit is never early, so no time falls before the loop's start.
        const double late = jitterSteps * 0.5 * (random.Next() + 1.0);
        // Each hit draws timing, then velocity, even when jitter and spread are zero, so adding a
        // hit shifts the random values of later ones. A 0.7 hit with spread 0.15 lands between
        // 0.595 and 0.805.
        const double velocity = hit.velocity * (1.0 + velocitySpread * random.Next());
        track.Add(drum(velocity), Time(bar, hit.step + late), 1.0);
    }
}

}  // namespace audiogen
