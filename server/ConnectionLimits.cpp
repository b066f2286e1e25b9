/*
 * Admit counts a connection in and hands out a Slot whose destructor counts it out through
 * Release, so both counters follow the slot's lifetime under one mutex. The limits object must
 * outlive its slots.
 */
#include "server/ConnectionLimits.h"

namespace PelotrixRanking {

ConnectionLimits::Slot::Slot(ConnectionLimits& limits, boost::asio::ip::address address)
    : m_limits(limits), m_address(address) {}

ConnectionLimits::Slot::~Slot() { m_limits.Release(m_address); }

ConnectionLimits::ConnectionLimits(int perAddress, int total, const AddressRanges& proxies)
    : m_perAddress(perAddress), m_total(total), m_proxies(proxies) {}

std::unique_ptr<ConnectionLimits::Slot> ConnectionLimits::Admit(const boost::asio::ip::address& address) {
    std::lock_guard lock(m_mutex);
    // operator[] inserts a zero count for a new address, so a refusal must erase it again or
    // refused addresses would pile up in the map.
    int& open = m_open[address];
    if (m_openTotal >= m_total || (open >= m_perAddress && !m_proxies.Contains(address))) {
        if (open == 0) {
            m_open.erase(address);
        }
        return nullptr;
    }
    ++open;
    ++m_openTotal;
    return std::make_unique<Slot>(*this, address);
}

void ConnectionLimits::Release(const boost::asio::ip::address& address) {
    std::lock_guard lock(m_mutex);
    auto entry = m_open.find(address);
    if (entry != m_open.end() && --entry->second == 0) {
        m_open.erase(entry);
    }
    --m_openTotal;
}

}  // namespace PelotrixRanking
