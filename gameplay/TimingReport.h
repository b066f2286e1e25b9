#pragma once
#include <string>
#include <vector>

#include "gameplay/TouchTiming.h"

/// The round's timing as the coach tells it: every booked touch placed on a scale from
/// early to late, and the one piece of advice they call for. Changes nothing of the round.
class TimingReport {
public:
    /// Scale positions: 0 a tap as the ball leaves the zone, RISING_END the peak of the
    /// flight, ZONE_AT the ball on the zone, LATE_AT a landing before the tap.
    static constexpr float RISING_END = 0.25f;
    static constexpr float ZONE_AT = 0.75f;
    static constexpr float LATE_AT = 0.95f;
    /// The distance (world units) past which a tap counts as far from the zone on the scale.
    static constexpr float FAR_DISTANCE = 6.0f;
    /// Share of Perfects, in percent, from which the timing is praised.
    static constexpr int GREAT_PERCENT = 60;

    struct Advice {
        std::string key;  // empty: nothing to say
        int perfectPercent = 0;
    };

    void Add(const TouchTiming& touch) { m_touches.push_back(touch); }
    /// The round ended with the ball landing on a zone whose move was left unplayed.
    void EndLate() { m_endedLate = true; }
    const std::vector<TouchTiming>& Touches() const { return m_touches; }
    bool EndedLate() const { return m_endedLate; }

    /// Where a touch sits on the scale, from 0 (earliest) to ZONE_AT.
    static float ScalePosition(const TouchTiming& touch);
    Advice GetAdvice() const;

private:
    std::vector<TouchTiming> m_touches;
    bool m_endedLate = false;
};
