/*
 * Keeps a token bucket per client network in a list ordered by last use, with a hash index of
 * iterators into it. Spend holds the mutex throughout while it drops refilled buckets from the
 * front, finds or creates the client's bucket, then takes the points or answers a wait. List and
 * index must change together.
 */
#include "server/PointsBudget.h"

#include <algorithm>

namespace PelotrixRanking {

PointsBudget::PointsBudget(std::size_t maxNetworks) : m_maxNetworks(maxNetworks) {}

std::optional<PointsBudget::Clock::duration> PointsBudget::Spend(const PointsLimits& limits,
                                                                 const boost::asio::ip::address& client,
                                                                 uint32_t points, Clock::time_point now) {
    if (limits.burst == 0) {
        return std::nullopt;
    }
    // More than the burst could never be had: such an upload takes the whole burst.
    double cost = std::min(points, limits.burst);
    std::lock_guard lock(m_mutex);
    ForgetFullBuckets(limits, now);
    Bucket& bucket = Find(ClientNetwork::Of(client), limits, now);
    if (bucket.points >= cost) {
        bucket.points -= cost;
        return std::nullopt;
    }
    // A refusal takes nothing from the bucket. With a cost of 50, 20 points left and 10 per
    // second, the wait is 3 s.
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>((cost - bucket.points) / limits.perSecond));
}

std::size_t PointsBudget::Networks() const {
    std::lock_guard lock(m_mutex);
    return m_buckets.size();
}

void PointsBudget::Refill(Bucket& bucket, const PointsLimits& limits, Clock::time_point now) {
    double earned = std::chrono::duration<double>(now - bucket.updated).count() * limits.perSecond;
    // A time before the last update earns nothing, and the burst is the ceiling: 90 points plus 3
    // s at 5 per second gives 100 when the burst is 100.
    bucket.points = std::min<double>(limits.burst, bucket.points + std::max(0.0, earned));
    bucket.updated = now;
}

// Answers the network's bucket, now refilled, as the one used last.
PointsBudget::Bucket& PointsBudget::Find(const ClientNetwork& network, const PointsLimits& limits,
                                         Clock::time_point now) {
    auto found = m_index.find(network);
    if (found != m_index.end()) {
        // splice moves the node without invalidating iterators, so the index entry stays right.
        m_buckets.splice(m_buckets.end(), m_buckets, found->second);
        Refill(*found->second, limits, now);
        return *found->second;
    }
    if (m_buckets.size() >= m_maxNetworks) {
        // The index entry goes first, since its key is read from the node about to be popped.
        m_index.erase(m_buckets.front().network);
        m_buckets.pop_front();
    }
    m_buckets.push_back({network, static_cast<double>(limits.burst), now});
    m_index.emplace(network, std::prev(m_buckets.end()));
    return m_buckets.back();
}

// A full bucket is the same as none. Only the oldest are looked at, so each call costs little.
void PointsBudget::ForgetFullBuckets(const PointsLimits& limits, Clock::time_point now) {
    while (!m_buckets.empty()) {
        Bucket& oldest = m_buckets.front();
        Refill(oldest, limits, now);
        // Stops at the first bucket still short; full ones behind it stay until they reach the
        // front.
        if (oldest.points < limits.burst) {
            return;
        }
        m_index.erase(oldest.network);
        m_buckets.pop_front();
    }
}

}  // namespace PelotrixRanking
