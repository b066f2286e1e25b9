/*
 * Reduces an address to the two numbers that limits count by, and hashes them.
 */
#include "server/ClientNetwork.h"

#include "server/AddressRange.h"

#include <functional>

namespace PelotrixRanking {

ClientNetwork ClientNetwork::Of(const boost::asio::ip::address& client) {
    boost::asio::ip::address address = Canonical(client);
    if (address.is_v4()) {
        return {0, address.to_v4().to_uint()};
    }
    const boost::asio::ip::address_v6::bytes_type bytes = address.to_v6().to_bytes();
    uint64_t upper = 0;
    for (int i = 0; i < 8; ++i) {
        upper = upper << 8 | bytes[i];
    }
    // An IPv4 value fills only 32 bits, so bit 63 keeps even an all-zero /64 apart from it.
    return {upper, uint64_t{1} << 63};
}

std::size_t ClientNetwork::Hash::operator()(const ClientNetwork& network) const {
    // IPv4 varies only in `low`, IPv6 only in `high`.
    return std::hash<uint64_t>()(network.high * 0x9e3779b97f4a7c15u ^ network.low);
}

}  // namespace PelotrixRanking
