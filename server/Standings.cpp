#include "server/Standings.h"

namespace PelotrixRanking {

Standings::Standings(std::vector<uint64_t> totals) : m_totals(std::move(totals)) {}

uint64_t Standings::Total(std::size_t country) const {
    std::lock_guard lock(m_mutex);
    return m_totals.at(country);
}

std::vector<uint64_t> Standings::Totals() const {
    std::lock_guard lock(m_mutex);
    return m_totals;
}

void Standings::SetTotal(std::size_t country, uint64_t total) {
    std::lock_guard lock(m_mutex);
    m_totals.at(country) = total;
}

} // namespace PelotrixRanking
