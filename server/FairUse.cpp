/*
 * Limits request rates with one bucket per address, refilled from the elapsed time whenever it is
 * touched, so no timer is needed.
 */
#include "server/FairUse.h"

#include <algorithm>

namespace PelotrixRanking {

FairUse::FairUse(int burst, Clock::duration interval) : m_burst(burst), m_interval(interval) {}

std::optional<FairUse::Clock::duration> FairUse::Take(const boost::asio::ip::address& client) {
    if (m_burst == 0) {
        return std::nullopt;
    }
    Clock::time_point now = Clock::now();
    std::lock_guard lock(m_mutex);
    // After `burst` intervals even an empty bucket is full again, so sweeping no more often than
    // that still drops idle addresses and spares other calls the walk over the map.
    if (now - m_lastSweep > m_interval * m_burst) {
        DropFullBuckets(now);
    }
    auto [entry, added] = m_buckets.try_emplace(client, Bucket{static_cast<double>(m_burst), now});
    Bucket& bucket = entry->second;
    Refill(bucket, now);
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return std::nullopt;
    }
    // The missing part of a token, as time: with 0.25 tokens and an interval of 2 s the wait is
    // 0.75 * 2 s = 1.5 s.
    return std::chrono::duration_cast<Clock::duration>((1.0 - bucket.tokens) * m_interval);
}

void FairUse::Refill(Bucket& bucket, Clock::time_point now) const {
    double earned = std::chrono::duration<double>(now - bucket.updated) / m_interval;
    bucket.tokens = std::min(static_cast<double>(m_burst), bucket.tokens + earned);
    bucket.updated = now;
}

void FairUse::DropFullBuckets(Clock::time_point now) {
    for (auto entry = m_buckets.begin(); entry != m_buckets.end();) {
        Refill(entry->second, now);
        entry = entry->second.tokens >= static_cast<double>(m_burst) ? m_buckets.erase(entry) : std::next(entry);
    }
    m_lastSweep = now;
}

}  // namespace PelotrixRanking
