#pragma once

#include <boost/asio/ip/address.hpp>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>

namespace PelotrixRanking {

/// A token bucket per client address: a burst, then one token per interval. Thread-safe.
class FairUse {
public:
    using Clock = std::chrono::steady_clock;

    /// burst 0: every request is let through.
    FairUse(int burst, Clock::duration interval);

    /// Takes a token: none when let through, else how long until the next token.
    std::optional<Clock::duration> Take(const boost::asio::ip::address& client);

private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };

    void Refill(Bucket& bucket, Clock::time_point now) const;
    /// Full buckets are the same as none; dropping them bounds the memory many addresses take.
    void DropFullBuckets(Clock::time_point now);

    int m_burst;
    Clock::duration m_interval;
    std::mutex m_mutex;
    std::map<boost::asio::ip::address, Bucket> m_buckets;
    Clock::time_point m_lastSweep = Clock::now();
};

}  // namespace PelotrixRanking
