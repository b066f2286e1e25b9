// Melodies and chord progressions written as short text, e.g. "E5/2 G5/2 -/4 | C6/16".
#pragma once

#include <string_view>
#include <vector>

namespace audiogen {

inline constexpr int STEPS_PER_BAR = 16;

struct PhraseNote {
    int step;    // sixteenths from the phrase start
    int length;  // in sixteenths
    int midi;
};

struct Phrase {
    std::vector<PhraseNote> notes;
    int length = 0;  // in sixteenths, rests included
};

// "NOTE/LEN" tokens ("-" is a rest); "|" marks a bar line and must fall on a bar.
// Throws std::invalid_argument on a malformed token so a typo in a tune cannot pass silently.
Phrase ParsePhrase(std::string_view text);
int ParseNoteName(std::string_view name);

struct Chord {
    int rootClass = 0;  // 0 = C
    bool minor = false;

    // Tone 0, 1, 2 are root, third, fifth; 3 and up repeat them an octave higher.
    // The root is the lowest note at or above lowestMidi with the chord's pitch class.
    int Tone(int index, int lowestMidi) const;
};

// Chord symbols such as "C Am F#m Bb" separated by spaces; "|" is ignored.
std::vector<Chord> ParseProgression(std::string_view text);

}  // namespace audiogen
