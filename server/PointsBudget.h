#pragma once

#include "server/ClientNetwork.h"

#include <boost/asio/ip/address.hpp>
#include <chrono>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>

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
    struct Bucket {
        ClientNetwork network;
        double points;
        Clock::time_point updated;
    };
    using Buckets = std::list<Bucket>;  ///< the one left alone longest first

    static void Refill(Bucket& bucket, const PointsLimits& limits, Clock::time_point now);
    Bucket& Find(const ClientNetwork& network, const PointsLimits& limits, Clock::time_point now);
    void ForgetFullBuckets(const PointsLimits& limits, Clock::time_point now);

    std::size_t m_maxNetworks;
    mutable std::mutex m_mutex;
    Buckets m_buckets;
    std::unordered_map<ClientNetwork, Buckets::iterator, ClientNetwork::Hash> m_index;
};

}  // namespace PelotrixRanking
