/*
 * Holds the totals in memory behind one mutex, with the time of the last full read. Full reads and
 * single commits both merge by taking the larger value, so they may arrive in any order.
 */
#include "server/Standings.h"

#include <algorithm>

namespace PelotrixRanking {

Standings::Standings(std::vector<uint64_t> totals) : m_totals(std::move(totals)), m_refreshed(Clock::now()) {}

// An index outside the catalogue throws std::out_of_range.
uint64_t Standings::Total(std::size_t country) const {
    std::lock_guard lock(m_mutex);
    return m_totals.at(country);
}

std::vector<uint64_t> Standings::Totals() const {
    std::lock_guard lock(m_mutex);
    return m_totals;
}

Standings::Clock::duration Standings::Age() const {
    std::lock_guard lock(m_mutex);
    return Clock::now() - m_refreshed;
}

// If 120 was committed while a read that saw 100 was under way, 120 stays. The age restarts even
// when no total changed; Committed() leaves it alone, as it tells nothing about the other
// countries.
void Standings::Refreshed(const std::vector<uint64_t>& totals) {
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < m_totals.size() && i < totals.size(); ++i) {
        m_totals[i] = std::max(m_totals[i], totals[i]);
    }
    m_refreshed = Clock::now();
}

void Standings::Committed(std::size_t country, uint64_t total) {
    std::lock_guard lock(m_mutex);
    m_totals.at(country) = std::max(m_totals.at(country), total);
}

}  // namespace PelotrixRanking
