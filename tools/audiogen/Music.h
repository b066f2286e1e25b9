// The two music loops and the band they share.
#pragma once

#include "Arrangement.h"
#include "Instruments.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace audiogen {

// What sets one loop apart; the band and how its parts are put together are shared.
struct Tune {
    double bpm;
    int bars;
    int sectionBars;  // the tune is four sections: A A' B B'; the loop plays them in the shared form
    std::uint64_t seed;
    std::string_view progression;
    std::span<const std::string_view> melody;  // one phrase per section
    double melodyVelocity;
    std::span<const ChordHit> arpA, arpB;  // the kalimba's figure in the A and B halves
    int pluckRoot;
    std::span<const ChordHit> bass;
    int bassRoot;
    std::span<const ChordHit> pad;  // only in the B half
    int padRoot;
    // Plays the tune's bar `bar` of the drum part at the loop's bar `at`.
    void (*drums)(const Arrangement& song, LoopBuffer& drums, int at, int bar, Random& random);
    double echoFeedback, echoMix;
    double bassGain, padGain;

    bool InBSection(int bar) const { return bar >= 2 * sectionBars; }
};

// One section of the loop's form: which of the tune's sections it plays, and with which parts.
struct Section {
    int part;
    bool melody, drums, bass, pad;
};

// Twelve sections: an intro, the tune, a breakdown and a build, the tune again and a
// turnaround into the intro, so that a long round hears the music move.
extern const std::array<Section, 12> FORM;

// Renders a loop: melody on marimba, chord figures on kalimba, bass, pad and drums, mixed and mastered.
Buffer PlayTune(const Tune& tune);

Buffer MenuMusic();
Buffer GameMusic();

// Tuned voices in the shape the arrangement plays them.
Buffer MarimbaVoice(double frequency, double seconds, double velocity);
// The kalimba's chord figures sit well under the marimba's tune.
Buffer BackingKalimbaVoice(double frequency, double seconds, double velocity);

// Soft-clips the mix and sets the loop's peak to the music level: with the effects' peaks the sum stays below full
// scale.
Buffer MasterMusic(LoopBuffer mix);

}  // namespace audiogen
