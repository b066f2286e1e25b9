#pragma once

#include <boost/asio/ip/address.hpp>
#include <chrono>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace PelotrixRanking {

/// How many points a client network may upload: a burst, then a steady refill. A network is an
/// IPv4 address or an IPv6 /64 (what one subscriber holds), so many players behind one carrier's
/// address share a budget made for them, and one subscriber cannot spread over its /64.
struct PointsLimits {
    uint32_t burst;      ///< 0: no limit
    uint32_t perSecond;  ///< at least 1
};

/// One budget per client network, kept only while it is not full again. At most `maxNetworks`
/// are kept: past that, the network left alone longest is forgotten, which only gives it back its
/// burst a little early, so the table stays bounded however many addresses appear. Thread-safe.
class PointsBudget {
public:
    using Clock = std::chrono::steady_clock;

    explicit PointsBudget(std::size_t maxNetworks);

    /// Spends the points: none when the network had them, else how long until it will have.
    std::optional<Clock::duration> Spend(const PointsLimits& limits, const boost::asio::ip::address& client,
                                         uint32_t points, Clock::time_point now);
    /// How many networks are kept now.
    std::size_t Networks() const;

private:
    using Network = std::pair<uint64_t, uint64_t>;  ///< the address bits that name the network
    struct NetworkHash {
        std::size_t operator()(const Network& network) const;
    };
    struct Bucket {
        Network network;
        double points;
        Clock::time_point updated;
    };
    using Buckets = std::list<Bucket>;  ///< the one left alone longest first

    static Network NetworkOf(const boost::asio::ip::address& client);
    static void Refill(Bucket& bucket, const PointsLimits& limits, Clock::time_point now);
    Bucket& Find(const Network& network, const PointsLimits& limits, Clock::time_point now);
    void ForgetFullBuckets(const PointsLimits& limits, Clock::time_point now);

    std::size_t m_maxNetworks;
    mutable std::mutex m_mutex;
    Buckets m_buckets;
    std::unordered_map<Network, Buckets::iterator, NetworkHash> m_index;
};

}  // namespace PelotrixRanking
