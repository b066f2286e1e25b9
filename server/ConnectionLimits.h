#pragma once

#include "server/ClientNetwork.h"

#include <boost/asio/ip/address.hpp>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>

namespace PelotrixRanking {

/// Counts open connections per client network (an IPv4 address, an IPv6 /64) and in total;
/// checked at accept, before TLS costs anything. At the total, the connection that has waited longest without a
/// complete request (its handshake unfinished, or idle between requests) is closed to make room, so connections that
/// only wait cannot shut everyone else out. Thread-safe.
class ConnectionLimits {
public:
    /// Held by a connection while it is open; gives its place back when destroyed. A new slot is
    /// waiting: its connection has no complete request yet.
    class Slot {
    public:
        Slot(ConnectionLimits& limits, ClientNetwork network);
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

        /// How to close the connection when it is chosen to make room; called at once when it
        /// already was. Called on the thread that admits the newcomer.
        void OnClose(std::function<void()> close);
        /// Its answer went out: waiting for the next request again.
        void Waiting();
        /// A complete request is in: not closed for others until it is answered. False when the
        /// connection was already chosen to make room and must not go on.
        bool Busy();

    private:
        friend class ConnectionLimits;
        ConnectionLimits& m_limits;
        ClientNetwork m_network;
        std::function<void()> m_close;
        bool m_counted = true;  ///< false once closed to make room: its place was given to another
        bool m_waiting = false;
        std::list<Slot*>::iterator m_inLine;
    };

    /// What Admit answers: a slot, or none when the client's network is at its limit, or the server is and
    /// no connection waits.
    struct Admission {
        std::unique_ptr<Slot> slot;
        bool madeRoom = false;  ///< another connection was closed for this one
    };

    ConnectionLimits() = default;

    /// A trusted proxy carries many clients, so only the total bounds it.
    Admission Admit(const boost::asio::ip::address& address, int perNetwork, int total, bool trusted);

private:
    void Release(Slot& slot);
    void StartWaiting(Slot& slot);
    void StopWaiting(Slot& slot);

    std::mutex m_mutex;
    std::map<ClientNetwork, int> m_open;
    int m_openTotal = 0;
    std::list<Slot*> m_waiting;  ///< longest waiting first
};

}  // namespace PelotrixRanking
