#pragma once
#include "shell/RoundCard.h"

class GameState;

/// The facts of the round that has just ended, for its card: the selected country's
/// flag and kit, the scores, the latest medal and the country's points when known.
RoundCardFacts GatherRoundCardFacts(const GameState& state);
