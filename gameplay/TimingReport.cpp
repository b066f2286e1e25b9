/*
 * Places touches on the early-to-late scale and picks the round's advice from its counts.
 */
#include "gameplay/TimingReport.h"

#include <algorithm>
#include <cmath>

#include "gameplay/GameState.h"

// A distance of 3 gives far = 0.5, so a rising ball sits at 0.125 and a falling one at 0.5. From 6
// units up both give 0.25, which joins the two halves at the peak.
float TimingReport::ScalePosition(const TouchTiming& touch) {
    const float far = std::clamp(touch.distance / FAR_DISTANCE, 0.0f, 1.0f);
    // A rising ball is the earlier the nearer it still is to the zone it just left.
    if (touch.rising) return RISING_END * far;
    return ZONE_AT - (ZONE_AT - RISING_END) * far;
}

TimingReport::Advice TimingReport::GetAdvice() const {
    if (m_touches.empty()) return {};
    const auto count = [this](auto test) { return int(std::count_if(m_touches.begin(), m_touches.end(), test)); };
    const int total = int(m_touches.size());
    const int perfects = count([](const TouchTiming& t) { return t.judgement == ScoreType::Perfect; });
    const int early = count([](const TouchTiming& t) {
        return t.judgement != ScoreType::Perfect && (t.rising || !(t.distance < GameState::m_goodDitance));
    });
    const int percent = int(std::lround(100.0 * perfects / total));
    // The first match wins, so praise goes before any fault; exactly half the touches being early
    // is enough for the early advice.
    if (percent >= GREAT_PERCENT) return {"UI_COACH_GREAT", percent};
    if (2 * early >= total) return {"UI_COACH_EARLY", percent};
    if (m_endedLate) return {"UI_COACH_LATE", percent};
    return {"UI_COACH_CLOSE", percent};
}
