/*
 * Keeps a count per network, a total and a line of waiting slots, all under one mutex. A slot
 * enters the line when admitted, leaves it in Busy, rejoins at the end in Waiting, and gives up
 * its place when destroyed or displaced. Release, StartWaiting and StopWaiting expect the mutex to
 * be held already. Slots refer back to the limits, which must therefore outlive them.
 */
#include "server/ConnectionLimits.h"

namespace PelotrixRanking {

ConnectionLimits::Slot::Slot(ConnectionLimits& limits, ClientNetwork network) : m_limits(limits), m_network(network) {}

ConnectionLimits::Slot::~Slot() {
    std::lock_guard lock(m_limits.m_mutex);
    m_limits.StopWaiting(*this);
    // A displaced slot was already released in Admit; a second release would count one connection
    // too few.
    if (m_counted) {
        m_limits.Release(*this);
    }
}

void ConnectionLimits::Slot::OnClose(std::function<void()> close) {
    std::lock_guard lock(m_limits.m_mutex);
    if (!m_counted) {
        // Runs under the mutex, as in Admit, so `close` must not call back into the limits.
        return close();
    }
    m_close = std::move(close);
}

void ConnectionLimits::Slot::Waiting() {
    std::lock_guard lock(m_limits.m_mutex);
    if (m_counted) {
        m_limits.StartWaiting(*this);
    }
}

bool ConnectionLimits::Slot::Busy() {
    std::lock_guard lock(m_limits.m_mutex);
    m_limits.StopWaiting(*this);
    return m_counted;
}

ConnectionLimits::Admission ConnectionLimits::Admit(const boost::asio::ip::address& address, int perNetwork, int total,
                                                    bool trusted) {
    const ClientNetwork network = ClientNetwork::Of(address);
    std::lock_guard lock(m_mutex);
    auto open = m_open.find(network);
    // Checked before room is made: a network at its own limit displaces nobody.
    if (!trusted && open != m_open.end() && open->second >= perNetwork) {
        return {};
    }
    bool madeRoom = m_openTotal >= total;
    if (madeRoom) {
        if (m_waiting.empty()) {
            return {};
        }
        Slot& longest = *m_waiting.front();
        StopWaiting(longest);
        Release(longest);
        longest.m_counted = false;
        if (longest.m_close) {
            longest.m_close();
        }
    }
    // Looked up afresh, because Release may have erased the entry `open` points to.
    ++m_open[network];
    ++m_openTotal;
    auto slot = std::make_unique<Slot>(*this, network);
    StartWaiting(*slot);
    return {std::move(slot), madeRoom};
}

void ConnectionLimits::Release(Slot& slot) {
    auto entry = m_open.find(slot.m_network);
    if (entry != m_open.end() && --entry->second == 0) {
        m_open.erase(entry);
    }
    --m_openTotal;
}

void ConnectionLimits::StartWaiting(Slot& slot) {
    if (!slot.m_waiting) {
        slot.m_inLine = m_waiting.insert(m_waiting.end(), &slot);
        slot.m_waiting = true;
    }
}

void ConnectionLimits::StopWaiting(Slot& slot) {
    if (slot.m_waiting) {
        m_waiting.erase(slot.m_inLine);
        slot.m_waiting = false;
    }
}

}  // namespace PelotrixRanking
