/*
 * Runs a thread that copies the store's totals into the shared Standings every half maxAge until
 * the destructor stops it. The outcome of each read is kept in an atomic flag that StoreAnswers()
 * combines with the cache's age.
 */
#include "server/StandingsRefresher.h"

#include "server/Log.h"

namespace PelotrixRanking {

// The thread starts here and uses the other members at once, so m_thread must stay the last one
// declared.
StandingsRefresher::StandingsRefresher(std::unique_ptr<TotalsStore> store, Standings& standings,
                                       Standings::Clock::duration maxAge)
    : m_store(std::move(store)), m_standings(standings), m_maxAge(maxAge), m_thread([this] { Run(); }) {}

StandingsRefresher::~StandingsRefresher() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

// With a maxAge of 1 s reads are due every 0.5 s, and a cache 2 s old counts as no answer.
bool StandingsRefresher::StoreAnswers() const {
    // A read stuck in a store that stopped answering shows as an ageing cache.
    return m_answering && m_standings.Age() < 2 * m_maxAge;
}

void StandingsRefresher::Run() {
    std::unique_lock lock(m_mutex);
    // The predicate ignores spurious wake-ups and catches a stop set before the wait began.
    while (!m_wake.wait_for(lock, m_maxAge / 2, [this] { return m_stopping; })) {
        // Released during the read so that the destructor can set m_stopping meanwhile; its join
        // still waits for the read to end.
        lock.unlock();
        RefreshOnce();
        lock.lock();
    }
}

void StandingsRefresher::RefreshOnce() {
    try {
        m_standings.Refreshed(m_store->LoadTotals());
        // exchange() gives the previous state, so only a change is logged, not every read.
        if (!m_answering.exchange(true)) {
            Log::Info("the store answers again");
        }
    } catch (const StoreError& error) {
        if (m_answering.exchange(false)) {
            Log::Error(std::string("cannot read the standings: ") + error.what());
        }
    }
}

}  // namespace PelotrixRanking
