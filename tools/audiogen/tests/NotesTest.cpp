/*
 * Pins down the text notation with MIDI numbers and steps worked out by hand, then feeds the
 * parsers malformed text that must throw. Phrases and chord progressions are tested apart, and the
 * chord cases also cover how Tone places a triad above a lowest note.
 */
#include "Notes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace audiogen {
namespace {

TEST(ParsePhrase, PlacesNotesAfterRestsAndCountsTheWholeLength) {
    // The rest adds no note but moves the next one to step 2 + 3 = 5; 5 + 11 = 16 then puts the
    // bar line on a bar.
    const Phrase phrase = ParsePhrase("C4/2 -/3 F#5/11 | Bb3/16");
    ASSERT_EQ(phrase.notes.size(), 3U);
    EXPECT_EQ(phrase.notes[0].step, 0);
    EXPECT_EQ(phrase.notes[0].midi, 60);
    EXPECT_EQ(phrase.notes[1].step, 5);
    EXPECT_EQ(phrase.notes[1].midi, 78);
    EXPECT_EQ(phrase.notes[1].length, 11);
    EXPECT_EQ(phrase.notes[2].step, 16);
    EXPECT_EQ(phrase.notes[2].length, 16);
    EXPECT_EQ(phrase.notes[2].midi, 58);
    EXPECT_EQ(phrase.length, 32);
}

class BadPhrase : public testing::TestWithParam<std::string> {};

TEST_P(BadPhrase, IsRejected) { EXPECT_THROW(ParsePhrase(GetParam()), std::invalid_argument); }

// Without spaces "C4/8|C4/8" is one token whose length does not parse; the last case has a proper
// bar line, but at step 8.
INSTANTIATE_TEST_SUITE_P(Typos, BadPhrase,
                         testing::Values("C4", "C4/", "C4/0", "C4/-2", "C4/2x", "H4/2", "C/2", "c4/2", "C4/2 |",
                                         "C4/8|C4/8", "C4/8 | C4/8"));

TEST(Chord, StacksTriadTonesAboveTheLowestNote) {
    const std::vector<Chord> chords = ParseProgression("C | Am F#m Bb");
    ASSERT_EQ(chords.size(), 4U);
    EXPECT_EQ(chords[0].Tone(0, 60), 60);
    EXPECT_EQ(chords[0].Tone(1, 60), 64);
    EXPECT_EQ(chords[0].Tone(3, 60), 72);
    EXPECT_EQ(chords[1].Tone(0, 40), 45);  // A2, the first A at or above E2
    EXPECT_EQ(chords[1].Tone(1, 40), 48);  // minor third
    EXPECT_EQ(chords[2].Tone(2, 60), 73);  // F#4 + fifth
    EXPECT_EQ(chords[3].Tone(4, 60), 86);  // D6: Bb4's third, an octave up
}

// G is read as the root, and the remaining "sus4" is neither empty nor "m".
TEST(Chord, UnknownQualityIsRejected) { EXPECT_THROW(ParseProgression("C Gsus4"), std::invalid_argument); }

}  // namespace
}  // namespace audiogen
