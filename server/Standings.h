#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace PelotrixRanking {

/// The totals as last read from or written to the store, so reads never wait for it. Totals only
/// grow, so a read that started before a commit never takes the committed value back. Thread-safe.
class Standings {
public:
    using Clock = std::chrono::steady_clock;

    /// totals: indexed like Countries(), as loaded from the store.
    explicit Standings(std::vector<uint64_t> totals);

    uint64_t Total(std::size_t country) const;
    std::vector<uint64_t> Totals() const;
    /// Time since the store last answered a read of every total.
    Clock::duration Age() const;

    /// A full read of the store.
    void Refreshed(const std::vector<uint64_t>& totals);
    /// Called by the writer once the total is committed.
    void Committed(std::size_t country, uint64_t total);

private:
    mutable std::mutex m_mutex;
    std::vector<uint64_t> m_totals;
    Clock::time_point m_refreshed;
};

}  // namespace PelotrixRanking
