// A round's rules in the order a move lives them: drawn, tapped and judged, booked,
// and the round made harder for the next one.
#include "gameplay/Round.h"

#include <algorithm>

// Both limits are exclusive: a distance of exactly 1.5 is Good and exactly 2.5 is Ok.
ScoreType Round::GetScoreType(float distance) {
    if (distance < m_perfectDitance) return ScoreType::Perfect;
    if (distance < m_goodDitance) return ScoreType::Good;
    return ScoreType::Ok;
}

std::uint32_t Round::GetScorePoints(ScoreType scoreType) {
    switch (scoreType) {
        case ScoreType::Good: return 2;
        case ScoreType::Perfect: return 3;
        default: return 1;
    }
}

const Round::Move& Round::DrawMove(const Draw& draw) {
    // The upper bound is exclusive and starts at 1, so the first draw can only give zone 0.
    const int sensor = draw(0, m_maxSensorIndex);
    m_move = {sensor, DrawControlType(draw)};
    m_moveSuccess = false;
    return m_move;
}

int Round::DrawControlType(const Draw& draw) const {
    // Also exclusive: a bound of 2 draws 0 or 1, meaning one or two taps. The sixth move, with
    // five touches booked, still gets 1.
    const int bound = m_juggleCount <= 5 ? 1 : (m_juggleCount <= 15 ? 2 : 3);
    return draw(0, bound);
}

void Round::CompleteMove(ScoreType judged, bool duringTutorial) {
    m_lastScoreType = duringTutorial ? ScoreType::Ok : judged;
    m_moveSuccess = true;
}

std::uint32_t Round::Book(ScoreType judgement) {
    ++m_juggleCount;
    const std::uint32_t points = GetScorePoints(judgement);
    m_score += points;
    if (judgement == ScoreType::Perfect) {
        ++m_perfects;
        ++m_perfectChain;
    } else {
        m_perfectChain = 0;
    }
    return points;
}

void Round::IncreaseDifficulty() {
    // The thresholds are tested for equality, so this has to run after each Book; a skipped count
    // would leave its zones out. From 1.5 s, the delay reaches its floor of 0.7 s on the 54th
    // call.
    if (m_juggleCount == 1) m_maxSensorIndex = 2;
    else if (m_juggleCount == 5) m_maxSensorIndex = 4;
    else if (m_juggleCount == 15) m_maxSensorIndex = SENSOR_COUNT;
    m_currentDelay = std::max(m_currentDelay - m_delayDecreaseStep, m_minBallDelay);
}
