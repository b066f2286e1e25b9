// The two music loops and the band they share.
#pragma once

#include "Arrangement.h"
#include "Instruments.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace audiogen {

// What sets one loop apart; the band and how its parts are put together are shared.
struct Tune {
    double bpm;
    int bars;
    int sectionBars;  // the loop is four sections: A A' B B'
    std::uint64_t seed;
    std::string_view progression;
    std::span<const std::string_view> melody;  // one phrase per section
    double melodyVelocity;
    std::span<const ChordHit> arpA, arpB;      // the kalimba's figure in the A and B halves
    int pluckRoot;
    std::span<const ChordHit> bass;
    int bassRoot;
    std::span<const ChordHit> pad;  // only in the B half
    int padRoot;
    void (*drums)(const Arrangement& song, LoopBuffer& drums, int bar, Random& random);
    double echoFeedback, echoMix;
    double bassGain, padGain;

    bool InBSection(int bar) const { return bar >= 2 * sectionBars; }
};

// Renders a loop: melody on marimba, chord figures on kalimba, bass, pad and drums, mixed and mastered.
Buffer PlayTune(const Tune& tune);

Buffer MenuMusic();
Buffer GameMusic();

// Tuned voices in the shape the arrangement plays them.
Buffer MarimbaVoice(double frequency, double seconds, double velocity);
// The kalimba's chord figures sit well under the marimba's tune.
Buffer BackingKalimbaVoice(double frequency, double seconds, double velocity);

// Soft-clips the mix a little and sets the loop's peak to the music level, below the effects.
Buffer MasterMusic(LoopBuffer mix);

}  // namespace audiogen
