#pragma once

#include "server/AddressRange.h"

#include <boost/asio/ip/address.hpp>
#include <map>
#include <memory>
#include <mutex>

namespace PelotrixRanking {

/// Counts open connections per client address and in total; checked at accept, before TLS costs anything.
/// Trusted proxies carry many clients, so only the total bounds them. Thread-safe.
class ConnectionLimits {
public:
    /// Held by a connection while it is open; gives its place back when destroyed.
    class Slot {
    public:
        Slot(ConnectionLimits& limits, boost::asio::ip::address address);
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

    private:
        ConnectionLimits& m_limits;
        boost::asio::ip::address m_address;
    };

    ConnectionLimits(int perAddress, int total, const AddressRanges& proxies);

    /// A slot, or none when the address or the server is at its limit.
    std::unique_ptr<Slot> Admit(const boost::asio::ip::address& address);

private:
    void Release(const boost::asio::ip::address& address);

    int m_perAddress;
    int m_total;
    const AddressRanges& m_proxies;
    std::mutex m_mutex;
    std::map<boost::asio::ip::address, int> m_open;
    int m_openTotal = 0;
};

}  // namespace PelotrixRanking
