#pragma once
#include "gameplay/ScoreType.h"

/// When a booked touch's completing tap came: how far the ball still was from the zone
/// (world units) and whether it was still rising.
struct TouchTiming {
    ScoreType judgement = ScoreType::Ok;
    float distance = 0;
    bool rising = false;
};
