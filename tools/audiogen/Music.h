// The two music loops and the band they share.
#pragma once

#include "Arrangement.h"
#include "Instruments.h"

namespace audiogen {

Buffer MenuMusic();
Buffer GameMusic();

// Tuned voices in the shape the arrangement plays them.
Buffer MarimbaVoice(double frequency, double seconds, double velocity);
// The kalimba's chord figures sit well under the marimba's tune.
Buffer BackingKalimbaVoice(double frequency, double seconds, double velocity);

// Soft-clips the mix a little and sets the loop's peak to the music level, below the effects.
Buffer MasterMusic(LoopBuffer mix);

}  // namespace audiogen
