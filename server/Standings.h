#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace PelotrixRanking {

/// The committed totals in memory, so reads never wait for the writer. Thread-safe.
class Standings {
public:
    /// totals: indexed like Countries(), as loaded from the store.
    explicit Standings(std::vector<uint64_t> totals);

    uint64_t Total(std::size_t country) const;
    std::vector<uint64_t> Totals() const;

    /// Called by the writer once the total is committed.
    void SetTotal(std::size_t country, uint64_t total);

private:
    mutable std::mutex m_mutex;
    std::vector<uint64_t> m_totals;
};

} // namespace PelotrixRanking
