#pragma once

#include <algorithm>
#include <chrono>

namespace PelotrixRanking {

/// When to try again after failures: waits that double from `first` up to `longest`, and start over
/// after a success. A database that is down gets a few attempts a minute, not thousands a second.
class Backoff {
public:
    using Clock = std::chrono::steady_clock;

    Backoff(Clock::duration first, Clock::duration longest) : m_first(first), m_longest(longest) {}

    /// No attempt is due before this.
    Clock::time_point NextAttempt() const { return m_next; }
    void Failed() {
        m_wait = m_wait == Clock::duration::zero() ? m_first : std::min(2 * m_wait, m_longest);
        m_next = Clock::now() + m_wait;
    }
    void Succeeded() {
        m_wait = Clock::duration::zero();
        m_next = Clock::time_point();
    }

private:
    Clock::duration m_first;
    Clock::duration m_longest;
    Clock::duration m_wait = Clock::duration::zero();
    Clock::time_point m_next;
};

}  // namespace PelotrixRanking
