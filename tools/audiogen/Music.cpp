#include "Music.h"

#include <utility>
#include <vector>

namespace audiogen {

namespace {
constexpr double MUSIC_PEAK_DB = -6.0;
constexpr double MIX_DRIVE = 1.5;
constexpr double BACKING_LEVEL = 0.45;
}  // namespace

Buffer MarimbaVoice(double frequency, double /*seconds*/, double velocity)
{
    return Marimba(frequency, velocity);
}

Buffer BackingKalimbaVoice(double frequency, double /*seconds*/, double velocity)
{
    return Kalimba(frequency, BACKING_LEVEL * velocity);
}

Buffer MasterMusic(LoopBuffer mix)
{
    Buffer samples = std::move(mix.Samples());
    NormalizePeak(samples, 0.0);
    SoftClip(samples, MIX_DRIVE);
    NormalizePeak(samples, MUSIC_PEAK_DB);
    return samples;
}

Buffer PlayTune(const Tune& tune)
{
    const Arrangement song(tune.bpm, tune.bars);
    const std::vector<Chord> chords = ParseProgression(tune.progression);
    Random random(tune.seed);
    LoopBuffer plucks = song.NewTrack();
    LoopBuffer bass = song.NewTrack();
    LoopBuffer pad = song.NewTrack();
    LoopBuffer drums = song.NewTrack();

    for (int section = 0; section < tune.bars / tune.sectionBars; ++section) {
        song.PlayPhrase(plucks, section * tune.sectionBars, tune.sectionBars,
            tune.melody[static_cast<std::size_t>(section)], MarimbaVoice, tune.melodyVelocity);
    }
    for (int bar = 0; bar < tune.bars; ++bar) {
        const Chord& chord = chords.at(static_cast<std::size_t>(bar));
        const bool b = tune.InBSection(bar);
        song.PlayChord(plucks, bar, chord, tune.pluckRoot, b ? tune.arpB : tune.arpA, BackingKalimbaVoice);
        song.PlayChord(bass, bar, chord, tune.bassRoot, tune.bass, Bass);
        if (b) {
            song.PlayChord(pad, bar, chord, tune.padRoot, tune.pad, Pad);
        }
        tune.drums(song, drums, bar, random);
    }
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
