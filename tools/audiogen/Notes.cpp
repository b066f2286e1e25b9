/*
 * Turns the text notation for melodies and chords into steps, MIDI numbers and chord values. Both
 * parsers cut the text into blank-separated tokens and share one reader for the note letter, then
 * read what is left of the name as an octave or a chord quality. Text they cannot read ends in
 * Reject, which throws with the offending piece in its message, so the caller gets no partial
 * result.
 */
#include "Notes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>

namespace audiogen {
namespace {

// The words are views into text, so its characters must outlive them; blank text gives no words.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \n\t", at);
        if (start == std::string_view::npos) {
            break;
        }
        // After the last word the search returns npos, which the minimum turns into the end of the
        // text.
        const std::size_t end = std::min(text.find_first_of(" \n\t", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

[[noreturn]] void Reject(std::string_view what, std::string_view token) {
    throw std::invalid_argument(std::string(what) + " '" + std::string(token) + "'");
}

// Reads a letter with an optional # or b; returns the pitch class and how many characters it used.
std::pair<int, std::size_t> ParsePitchClass(std::string_view text) {
    static constexpr std::array<int, 7> LETTER_CLASSES = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        Reject("bad note name", text);
    }
    int pitchClass = LETTER_CLASSES[static_cast<std::size_t>(text[0] - 'A')];
    std::size_t used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        pitchClass += text[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Cb gives 0 - 1 + 12 = 11 and B# gives (12 + 12) % 12 = 0, so the class stays within 0 to 11.
    return {(pitchClass + 12) % 12, used};
}

int ParseInteger(std::string_view text, std::string_view token) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not part of the number, so the end check is
    // what rejects "2x"; an empty or overflowing number sets the error. A minus sign is accepted,
    // which is why ParsePhrase tests the length's sign itself.
    if (error != std::errc() || end != text.data() + text.size()) {
        Reject("bad number in", token);
    }
    return value;
}

}  // namespace

int ParseNoteName(std::string_view name) {
    const auto [pitchClass, used] = ParsePitchClass(name);
    const int octave = ParseInteger(name.substr(used), name);
    // C4 becomes 12 * (4 + 1) + 0 = 60.
    return 12 * (octave + 1) + pitchClass;
}

Phrase ParsePhrase(std::string_view text) {
    Phrase phrase;
    for (std::string_view token : SplitWords(text)) {
        if (token == "|") {
            // phrase.length doubles as the current step: after "C4/2 -/3 F#5/11" it is 16, so a
            // bar line may follow.
            if (phrase.length % STEPS_PER_BAR != 0) {
                Reject("bar line off the bar after step", std::to_string(phrase.length));
            }
            continue;
        }
        const std::size_t slash = token.find('/');
        if (slash == std::string_view::npos) {
            Reject("missing length in", token);
        }
        const int length = ParseInteger(token.substr(slash + 1), token);
        if (length <= 0) {
            Reject("length must be positive in", token);
        }
        const std::string_view pitch = token.substr(0, slash);
        if (pitch != "-") {
            phrase.notes.push_back({phrase.length, length, ParseNoteName(pitch)});
        }
        phrase.length += length;
    }
    return phrase;
}

int Chord::Tone(int index, int lowestMidi) const {
    static constexpr std::array<int, 3> MAJOR = {0, 4, 7};
    static constexpr std::array<int, 3> MINOR = {0, 3, 7};
    // Adding 12 before the last remainder keeps the distance upwards from going negative: for C
    // above 40 it is (0 - 4 + 12) % 12 = 8, giving 48.
    const int root = lowestMidi + (rootClass - lowestMidi % 12 + 12) % 12;
    const auto& intervals = minor ? MINOR : MAJOR;
    return root + intervals[static_cast<std::size_t>(index % 3)] + 12 * (index / 3);
}

std::vector<Chord> ParseProgression(std::string_view text) {
    std::vector<Chord> chords;
    for (std::string_view symbol : SplitWords(text)) {
        if (symbol == "|") {
            continue;
        }
        const auto [pitchClass, used] = ParsePitchClass(symbol);
        // "F#m" uses two characters for the root and leaves "m"; a plain major symbol leaves
        // nothing.
        const std::string_view quality = symbol.substr(used);
        if (quality != "" && quality != "m") {
            Reject("unknown chord", symbol);
        }
        chords.push_back({pitchClass, quality == "m"});
    }
    return chords;
}

}  // namespace audiogen
