#pragma once

#include <boost/asio/ip/address.hpp>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace PelotrixRanking {

/// What one subscriber holds: an IPv4 address, or an IPv6 /64. Limits per client count by it,
/// so one subscriber cannot spread over the addresses of its /64.
struct ClientNetwork {
    uint64_t high;  ///< an IPv6 /64's upper half; 0 for IPv4
    uint64_t low;   ///< the IPv4 address; for IPv6 only the top bit, which keeps it apart from IPv4

    /// IPv4-mapped IPv6 counts as its IPv4 address.
    static ClientNetwork Of(const boost::asio::ip::address& client);
    auto operator<=>(const ClientNetwork&) const = default;

    struct Hash {
        std::size_t operator()(const ClientNetwork& network) const;
    };
};

}  // namespace PelotrixRanking
