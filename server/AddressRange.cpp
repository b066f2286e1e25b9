/*
 * Turns CIDR text into a 128-bit network and prefix length, and tests addresses against one or
 * several such blocks. IPv4 is mapped into IPv6 on both sides, so a single comparison serves both
 * families.
 */
#include "server/AddressRange.h"

#include "server/ServerOptions.h"

#include <algorithm>
#include <charconv>

namespace PelotrixRanking {
namespace {

namespace ip = boost::asio::ip;

ip::address_v6 AsV6(const ip::address& address) {
    return address.is_v4() ? ip::make_address_v6(ip::v4_mapped, address.to_v4()) : address.to_v6();
}

}  // namespace

AddressRange::AddressRange(const std::string& cidr) {
    std::size_t slash = cidr.find('/');
    boost::system::error_code error;
    ip::address address = ip::make_address(cidr.substr(0, slash), error);
    unsigned width = address.is_v4() ? 32 : 128;
    unsigned prefix = width;
    if (slash != std::string::npos) {
        const char* begin = cidr.data() + slash + 1;
        const char* end = cidr.data() + cidr.size();
        // from_chars may stop early without an error, so "8x" is caught by stop != end. A failure
        // sets the prefix one past the width, which the shared check below rejects.
        auto [stop, bad] = std::from_chars(begin, end, prefix);
        if (bad != std::errc() || stop != end || begin == end) {
            prefix = width + 1;
        }
    }
    if (error || prefix > width) {
        throw UsageError("--trust-proxy wants address blocks such as 10.0.0.0/8, not '" + cidr + "'");
    }
    m_network = AsV6(address);
    m_prefix = prefix + (128 - width);
}

bool AddressRange::Contains(const ip::address& address) const {
    ip::address_v6::bytes_type want = m_network.to_bytes();
    ip::address_v6::bytes_type have = AsV6(address).to_bytes();
    for (unsigned bit = 0; bit < m_prefix; bit += 8) {
        unsigned bits = std::min(8u, m_prefix - bit);
        auto mask = static_cast<unsigned char>(0xff << (8 - bits));
        if ((want[bit / 8] & mask) != (have[bit / 8] & mask)) {
            return false;
        }
    }
    return true;
}

AddressRanges::AddressRanges(const std::vector<std::string>& cidrs) {
    for (const std::string& cidr : cidrs) {
        m_ranges.emplace_back(cidr);
    }
}

bool AddressRanges::Contains(const ip::address& address) const {
    for (const AddressRange& range : m_ranges) {
        if (range.Contains(address)) {
            return true;
        }
    }
    return false;
}

ip::address Canonical(const ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return ip::make_address_v4(ip::v4_mapped, address.to_v6());
    }
    return address;
}

}  // namespace PelotrixRanking
