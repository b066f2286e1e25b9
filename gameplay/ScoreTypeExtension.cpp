/*
 * Maps a judgement to its fixed caption; any unlisted value reads as Ok.
 */
#include "gameplay/ScoreType.h"

std::string ScoreTypeExtension::ToScreenText(ScoreType scoreType) {
    switch (scoreType) {
        case ScoreType::Perfect: return "Perfect!";
        case ScoreType::Good: return "Good";
        default: return "Ok";
    }
}
