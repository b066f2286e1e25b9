/*
 * Turns a Tune into a finished loop. PlayTune walks FORM section by section, laying phrases, chord
 * figures and drums onto four loop-length tracks, then echoes and filters the plucked one, sums
 * all four and passes the mix to MasterMusic. Chords and drum patterns are chosen by the tune's
 * own bar number, while placement uses the loop's. One seeded generator runs through the drum bars
 * in order.
 */
#include "Music.h"

#include <utility>
#include <vector>

namespace audiogen {

namespace {
// As an amplitude this is about 0.376; with an effect at the -6.5 dB that ClipsTest expects, about
// 0.473, the sum is 0.849 of full scale.
constexpr double MUSIC_PEAK_DB = -8.5;
// Enough drive that the loop sits as loud as the effects without a higher peak.
constexpr double MIX_DRIVE = 3.0;
constexpr double BACKING_LEVEL = 0.45;
}  // namespace

// The first number selects both the phrase and the bars of the progression, so it must stay within
// 0 to 3. The kalimba has no flag because it plays in every section.
const std::array<Section, 12> FORM = {{
    {0, false, false, true, true},   // intro: kalimba, bass and pad over the first chords
    {0, true, true, true, false},    // A
    {1, true, true, true, false},    // A'
    {2, true, true, true, true},     // B
    {3, true, true, true, true},     // B'
    {2, false, false, false, true},  // breakdown: kalimba and pad alone
    {3, false, true, true, true},    // build: the band back, the tune still out
    {0, true, true, true, false},    // A
    {1, true, true, true, false},    // A'
    {2, true, true, true, true},     // B
    {3, true, true, true, true},     // B'
    {3, false, true, true, false},   // turnaround, its fill leading to the intro
}};

Buffer MarimbaVoice(double frequency, double /*seconds*/, double velocity) { return Marimba(frequency, velocity); }

Buffer BackingKalimbaVoice(double frequency, double /*seconds*/, double velocity) {
    return Kalimba(frequency, BACKING_LEVEL * velocity);
}

Buffer MasterMusic(LoopBuffer mix) {
    Buffer samples = std::move(mix.Samples());
    // Bringing the peak to 0 dB first makes the clipping equally strong whatever the level of the
    // mix; clipping changes the peak, so it is set again afterwards.
    NormalizePeak(samples, 0.0);
    SoftClip(samples, MIX_DRIVE);
    NormalizePeak(samples, MUSIC_PEAK_DB);
    return samples;
}

Buffer PlayTune(const Tune& tune) {
    const int loopBars = static_cast<int>(FORM.size()) * tune.sectionBars;
    const Arrangement song(tune.bpm, loopBars);
    const std::vector<Chord> chords = ParseProgression(tune.progression);
    Random random(tune.seed);
    LoopBuffer plucks = song.NewTrack();
    LoopBuffer bass = song.NewTrack();
    LoopBuffer pad = song.NewTrack();
    LoopBuffer drums = song.NewTrack();

    for (std::size_t s = 0; s < FORM.size(); ++s) {
        const Section& section = FORM[s];
        const int start = static_cast<int>(s) * tune.sectionBars;
        if (section.melody) {
            song.PlayPhrase(plucks, start, tune.sectionBars, tune.melody[static_cast<std::size_t>(section.part)],
                            MarimbaVoice, tune.melodyVelocity);
        }
        for (int i = 0; i < tune.sectionBars; ++i) {
            // In the fourth section, which plays part 2, i = 1 gives loop bar 13 and tune bar 9
            // when sections have four bars.
            const int at = start + i, bar = section.part * tune.sectionBars + i;
            // The progression needs one chord per bar of the tune; at() throws if it is too short.
            const Chord& chord = chords.at(static_cast<std::size_t>(bar));
            song.PlayChord(plucks, at, chord, tune.pluckRoot, tune.InBSection(bar) ? tune.arpB : tune.arpA,
                           BackingKalimbaVoice);
            if (section.bass) {
                song.PlayChord(bass, at, chord, tune.bassRoot, tune.bass, Bass);
            }
            if (section.pad) {
                song.PlayChord(pad, at, chord, tune.padRoot, tune.pad, Pad);
            }
            if (section.drums) {
                tune.drums(song, drums, at, bar, random);
            }
        }
    }
    // Runs once all notes are in, because the echo works on the track's samples; marimba and
    // kalimba share this track and so the echo. Three sixteenths at 100 BPM are 0.45 s.
    plucks.Echo(3 * song.StepSeconds(), tune.echoFeedback, tune.echoMix);
    plucks.Filter(Biquad(Biquad::Kind::HighPass, 120.0, 0.7));

    LoopBuffer mix = song.NewTrack();
    mix.Add(plucks, 0.55);
    mix.Add(bass, tune.bassGain);
    mix.Add(pad, tune.padGain);
    mix.Add(drums, 0.5);
    return MasterMusic(std::move(mix));
}

}  // namespace audiogen
