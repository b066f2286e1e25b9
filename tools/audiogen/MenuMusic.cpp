// Menu loop: relaxed highlife in C, 100 BPM, a sixteen-bar tune (A A' B B') played in the shared form.
#include "Music.h"

#include <array>
#include <string_view>

namespace audiogen {
namespace {

// A sixteenth lasts 60 / 100 / 4 = 0.15 s and a bar 2.4 s, so the twelve four-bar sections of FORM
// make 48 bars, or 115.2 s. ClipsTest allows 120 s at most, which leaves little room for a slower
// tempo.
constexpr double BPM = 100.0;
constexpr int BARS = 16;
// FORM picks tune sections 0 to 3, so BARS must stay four times this, with one chord in
// PROGRESSION per bar and one phrase in MELODY per section.
constexpr int SECTION_BARS = 4;
constexpr std::uint64_t SEED = 0x9E1071FE;

// Ends on G so the last bar leans back into the first.
constexpr std::string_view PROGRESSION = "C F C G | C F G C | Am Em F G | F C Dm G";

// Adjacent literals join into one phrase and the commas separate the sections, so a line that
// continues needs its closing bar line and space. Lengths between bar lines add up to 16: the
// first bar is 2+2+2+2+4+2+2.
constexpr std::array<std::string_view, 4> MELODY = {
    "E5/2 G5/2 -/2 A5/2 G5/4 E5/2 D5/2 | C5/3 D5/3 F5/2 -/2 A5/2 G5/2 F5/2 | "
    "E5/2 G5/2 -/2 C6/2 A5/2 G5/2 E5/4 | D5/3 E5/3 D5/2 B4/4 -/4",
    "E5/2 G5/2 -/2 A5/2 G5/4 E5/2 G5/2 | A5/3 C6/3 A5/2 -/2 F5/2 G5/2 A5/2 | "
    "B5/2 A5/2 G5/2 D5/2 -/2 G5/2 F5/2 D5/2 | E5/3 D5/3 C5/6 -/4",
    "C6/6 B5/2 A5/4 E5/4 | G5/6 E5/2 B4/4 -/4 | A5/6 G5/2 F5/4 C5/4 | D5/4 G5/4 B5/4 A5/2 G5/2",
    "A5/2 C6/2 -/2 A5/2 F5/4 G5/2 A5/2 | G5/2 E5/2 -/2 G5/2 C6/4 -/4 | "
    "F5/2 E5/2 D5/2 A5/4 F5/2 D5/2 -/2 | B4/2 D5/2 G5/2 -/2 F5/2 D5/2 B4/2 D5/2",
};

// The rolling guitar part of highlife, on kalimba.
constexpr std::array<ChordHit, 8> ARP_A = {{
    {0, 4, 2, 0.6},
    {2, 2, 2, 0.45},
    {3, 3, 2, 0.5},
    {6, 1, 2, 0.45},
    {8, 4, 2, 0.55},
    {10, 2, 2, 0.45},
    {11, 3, 2, 0.5},
    {14, 1, 2, 0.45},
}};
constexpr std::array<ChordHit, 5> ARP_B = {{
    {2, 2, 2, 0.5},
    {6, 3, 2, 0.5},
    {10, 4, 2, 0.5},
    {13, 3, 1, 0.4},
    {14, 1, 2, 0.45},
}};
constexpr std::array<ChordHit, 6> BASS = {{
    {0, 0, 3, 1.0},
    {3, 0, 2, 0.7},
    {6, 2, 2, 0.8},
    {8, 0, 3, 0.9},
    {11, 2, 2, 0.7},
    {14, 1, 2, 0.75},
}};
constexpr std::array<ChordHit, 3> PAD = {{{0, 0, 16, 1.0}, {0, 1, 16, 1.0}, {0, 2, 16, 1.0}}};

constexpr std::array<Hit, 3> KICK = {{{0, 1.0}, {7, 0.45}, {8, 0.85}}};
constexpr std::array<Hit, 2> RIM = {{{4, 0.8}, {12, 0.8}}};
// Repeats the two hits of RIM because PlayDrums plays it in place of RIM, not on top.
constexpr std::array<Hit, 4> RIM_PICKUP = {{{4, 0.8}, {12, 0.8}, {14, 0.35}, {15, 0.5}}};
constexpr std::array<Hit, 5> CLAVE = {{{0, 0.4}, {3, 0.35}, {6, 0.35}, {10, 0.4}, {12, 0.35}}};
constexpr std::array<Hit, 4> BELL = {{{2, 0.5}, {6, 0.4}, {10, 0.5}, {14, 0.4}}};
constexpr std::array<Hit, 4> CONGA_HIGH = {{{6, 0.6}, {7, 0.45}, {14, 0.6}, {15, 0.45}}};
constexpr std::array<Hit, 1> CONGA_LOW = {{{10, 0.8}}};
constexpr std::array<Hit, 4> CONGA_FILL = {{{12, 0.5}, {13, 0.6}, {14, 0.7}, {15, 0.85}}};

constexpr std::array<Hit, STEPS_PER_BAR> SHAKER = EveryStep({0.7, 0.35, 0.55, 0.35});

// Takes the tune's bar, not the loop's: bars 8 to 15 are the B half. It must agree with
// Tune::InBSection, which switches the kalimba figure at the same bar.
bool InBSection(int bar) { return bar >= 2 * SECTION_BARS; }

// Kick, rim and shaker throughout; the B half adds a bell and congas, which roll into the top of the loop.
void PlayDrums(const Arrangement& song, LoopBuffer& drums, int at, int bar, Random& random) {
    // The lambdas hold the caller's generator by reference, not a copy, so the bars carry on one
    // random sequence. Adding or reordering calls can therefore alter the drums that follow.
    const Drum kick = [&random](double v) { return Kick(v, random); };
    const Drum rim = [&random](double v) { return Rim(v, random); };
    const Drum shaker = [&random](double v) { return Shaker(v, random); };
    const Drum clave = [](double v) { return Clave(v); };
    const bool lastOfSection = bar % SECTION_BARS == SECTION_BARS - 1;
    song.PlayHits(drums, at, KICK, kick, random);
    // The two arrays differ in size and so in type; the explicit span gives the conditional a
    // common one.
    song.PlayHits(drums, at, lastOfSection ? std::span<const Hit>(RIM_PICKUP) : RIM, rim, random, 0.05, 0.1);
    song.PlayHits(drums, at, SHAKER, shaker, random, 0.15, 0.15);
    song.PlayHits(drums, at, CLAVE, clave, random, 0.03, 0.05);
    if (!InBSection(bar)) {
        return;
    }
    const Drum bell = [](double v) { return Bell(MidiToFrequency(81), v); };
    const Drum congaHigh = [&random](double v) { return Conga(330.0, v, random); };
    const Drum congaLow = [&random](double v) { return Conga(220.0, v, random); };
    song.PlayHits(drums, at, BELL, bell, random, 0.03, 0.1);
    song.PlayHits(drums, at, bar == BARS - 1 ? std::span<const Hit>(CONGA_FILL) : CONGA_HIGH, congaHigh, random, 0.08,
                  0.1);
    song.PlayHits(drums, at, CONGA_LOW, congaLow, random, 0.05, 0.1);
}

}  // namespace

Buffer MenuMusic() {
    // The values fill Tune by position, so swapping two neighbours of the same type would still
    // compile; the last four are echo feedback, echo mix, bass gain and pad gain. The spans own
    // nothing and rely on the static storage of the arrays above.
    return PlayTune({BPM, BARS, SECTION_BARS, SEED, PROGRESSION, MELODY, 0.85, ARP_A, ARP_B, 60, BASS, 40, PAD, 55,
                     PlayDrums, 0.3, 0.35, 0.45, 0.15});
}

}  // namespace audiogen
