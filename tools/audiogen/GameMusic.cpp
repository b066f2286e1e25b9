// In-game loop: driving afro-pop in D, 120 BPM, a sixteen-bar tune (A A' B B') in the shared form, the menu's
// band pushed harder.
#include "Music.h"

#include <array>
#include <string_view>

namespace audiogen {
namespace {

constexpr double BPM = 120.0;
constexpr int BARS = 16;
constexpr int SECTION_BARS = 4;
constexpr std::uint64_t SEED = 0x5EED0120;

// Ends on A so the last bar drives back into the first.
constexpr std::string_view PROGRESSION = "D G D A | D G A D | Bm G D A | Bm G Em A";

// One string per four-bar section, each bar adding up to sixteen steps with the -/ entries
// counted: 3 + 3 + 2 + 4 + 4 in the fourth bar. PlayPhrase throws on a phrase whose total is off.
constexpr std::array<std::string_view, 4> MELODY = {
    "F#5/2 A5/2 F#5/2 E5/2 D5/2 E5/2 F#5/4 | G5/2 B5/2 G5/2 F#5/2 E5/2 D5/2 B4/4 | "
    "A4/2 D5/2 F#5/2 A5/2 -/2 A5/2 B5/2 A5/2 | E5/3 F#5/3 E5/2 C#5/4 -/4",
    "F#5/2 A5/2 F#5/2 E5/2 D5/2 E5/2 F#5/2 A5/2 | B5/3 A5/3 G5/2 -/2 B5/2 D6/4 | "
    "C#6/2 B5/2 A5/2 E5/2 -/2 A5/2 G5/2 E5/2 | F#5/3 E5/3 D5/6 -/4",
    "D5/2 F#5/2 B5/4 A5/2 F#5/2 D5/4 | B4/2 D5/2 G5/4 F#5/2 D5/2 B4/4 | "
    "A4/2 D5/2 F#5/2 A5/2 D6/4 A5/4 | C#6/2 -/2 B5/2 A5/2 E5/4 -/4",
    "D6/2 B5/2 F#5/2 D5/2 F#5/2 B5/2 D6/4 | B5/2 G5/2 D5/2 B4/2 D5/2 G5/2 B5/4 | "
    "G5/2 E5/2 B4/2 E5/2 G5/2 B5/2 E6/4 | C#6/2 A5/2 E5/2 C#5/2 E5/4 A4/4",
};

constexpr std::array<ChordHit, 8> ARP_A = {{
    {0, 0, 2, 0.55},
    {2, 2, 2, 0.4},
    {4, 1, 2, 0.45},
    {6, 2, 2, 0.4},
    {8, 3, 2, 0.55},
    {10, 2, 2, 0.4},
    {12, 1, 2, 0.45},
    {14, 2, 2, 0.4},
}};
// Gaps of 3, 3, 2, 2, 1, 3 and 2 steps pull against the beat; the note on step 10 is cut to one
// step so it ends as the next begins.
constexpr std::array<ChordHit, 7> ARP_B = {{
    {0, 3, 2, 0.55},
    {3, 2, 2, 0.45},
    {6, 1, 2, 0.45},
    {8, 3, 2, 0.5},
    {10, 2, 1, 0.4},
    {11, 1, 2, 0.45},
    {14, 2, 2, 0.45},
}};
constexpr std::array<ChordHit, 8> BASS = {{
    {0, 0, 2, 1.0},
    {2, 0, 2, 0.6},
    {4, 3, 2, 0.8},
    {6, 0, 2, 0.6},
    {8, 0, 2, 0.9},
    {10, 2, 2, 0.65},
    {12, 3, 2, 0.8},
    {14, 2, 2, 0.7},
}};
constexpr std::array<ChordHit, 3> PAD = {{{0, 0, 16, 1.0}, {0, 1, 16, 1.0}, {0, 2, 16, 1.0}}};

constexpr std::array<Hit, 4> KICK = {{{0, 1.0}, {4, 0.9}, {8, 1.0}, {12, 0.9}}};
// The extra hit on step 14 leads into the next bar, half a beat ahead of its downbeat.
constexpr std::array<Hit, 5> KICK_PUSH = {{{0, 1.0}, {4, 0.9}, {8, 1.0}, {12, 0.9}, {14, 0.55}}};
constexpr std::array<Hit, 2> SNARE = {{{4, 0.8}, {12, 0.85}}};
constexpr std::array<Hit, 4> SNARE_FILL_SHORT = {{{4, 0.8}, {12, 0.85}, {14, 0.5}, {15, 0.65}}};
// Step 12 drops from 0.85 to 0.55 so the roll has room to climb to 0.9.
constexpr std::array<Hit, 5> SNARE_FILL_LONG = {{{4, 0.8}, {12, 0.55}, {13, 0.65}, {14, 0.75}, {15, 0.9}}};
constexpr std::array<Hit, 1> OPEN_HAT = {{{14, 0.45}}};
// Spaced 3, 3, 4, 2 and 4 steps: the 3-2 son clave.
constexpr std::array<Hit, 5> CLAVE = {{{0, 0.35}, {3, 0.3}, {6, 0.3}, {10, 0.35}, {12, 0.3}}};
constexpr std::array<Hit, 4> CONGA = {{{3, 0.5}, {7, 0.55}, {11, 0.5}, {15, 0.6}}};

// The third value falls on steps 2, 6, 10 and 14, so the off-beat eighths are the loudest.
constexpr std::array<Hit, STEPS_PER_BAR> HATS = EveryStep({0.35, 0.22, 0.7, 0.22});

bool InBSection(int bar) { return bar >= 2 * SECTION_BARS; }

std::span<const Hit> SnareFor(int bar) {
    // Must come before the modulo test, which bar 15 passes too, since 15 % 8 = 7; below it, only
    // bar 7 is left to take the short fill.
    if (bar == BARS - 1) {
        return SNARE_FILL_LONG;
    }
    if (bar % (2 * SECTION_BARS) == 2 * SECTION_BARS - 1) {
        return SNARE_FILL_SHORT;
    }
    return SNARE;
}

// Four on the floor with sixteenth hats; the B half trades the clave for claps and congas.
void PlayDrums(const Arrangement& song, LoopBuffer& drums, int at, int bar, Random& random) {
    // The noisy drums share one generator by reference, so the order of the PlayHits calls below
    // decides which random values each hit gets; reordering them changes the rendered loop.
    const Drum kick = [&random](double v) { return Kick(v, random); };
    const Drum snare = [&random](double v) { return Snare(v, random); };
    const Drum hat = [&random](double v) { return Hat(v, 0.03, random); };
    const Drum openHat = [&random](double v) { return Hat(v, 0.12, random); };
    // The two arrays differ in size and so in type; the explicit span gives both branches a common
    // one. No jitter is passed, which keeps the kick exactly on the grid. The position comes from
    // at, while bar only chooses patterns.
    song.PlayHits(drums, at, bar % 2 == 1 ? std::span<const Hit>(KICK_PUSH) : KICK, kick, random);
    song.PlayHits(drums, at, SnareFor(bar), snare, random, 0.03, 0.08);
    song.PlayHits(drums, at, HATS, hat, random, 0.1, 0.15);
    if (bar % 2 == 0) {
        song.PlayHits(drums, at, OPEN_HAT, openHat, random);
    }
    if (InBSection(bar)) {
        const Drum clap = [&random](double v) { return Clap(v, random); };
        const Drum conga = [&random](double v) { return Conga(330.0, v, random); };
        // Claps use the plain SNARE pattern, not SnareFor, so they stay on steps 4 and 12 through
        // the fills.
        song.PlayHits(drums, at, SNARE, clap, random, 0.05, 0.1);
        song.PlayHits(drums, at, CONGA, conga, random, 0.08, 0.1);
    } else {
        const Drum clave = [](double v) { return Clave(v); };
        song.PlayHits(drums, at, CLAVE, clave, random, 0.03, 0.05);
    }
}

}  // namespace

Buffer GameMusic() {
    return PlayTune({BPM, BARS, SECTION_BARS, SEED, PROGRESSION, MELODY, 0.9, ARP_A, ARP_B, 62, BASS, 38, PAD, 57,
                     PlayDrums, 0.25, 0.3, 0.5, 0.12});
}

}  // namespace audiogen
