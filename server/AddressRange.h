#pragma once

#include <boost/asio/ip/address.hpp>
#include <string>
#include <vector>

namespace PelotrixRanking {

/// A CIDR block such as 10.0.0.0/8 or fd00::/8; an address alone is a block of one.
class AddressRange {
public:
    /// Throws UsageError when the text is no address or block.
    explicit AddressRange(const std::string& cidr);

    bool Contains(const boost::asio::ip::address& address) const;

private:
    boost::asio::ip::address_v6 m_network;  ///< IPv4 blocks are held as IPv4-mapped IPv6
    unsigned m_prefix;
};

/// Any of several blocks.
class AddressRanges {
public:
    explicit AddressRanges(const std::vector<std::string>& cidrs);
    bool Contains(const boost::asio::ip::address& address) const;

private:
    std::vector<AddressRange> m_ranges;
};

/// IPv4 as itself, IPv4-mapped IPv6 as its IPv4 address, so one client has one key.
boost::asio::ip::address Canonical(const boost::asio::ip::address& address);

}  // namespace PelotrixRanking
