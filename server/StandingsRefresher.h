#pragma once

#include "server/Standings.h"
#include "server/TotalsStore.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace PelotrixRanking {

/// Reads every total from the store twice per allowed age, so standings answered by any front end
/// are at most that old while the store answers. Its last read is also the health of the store.
class StandingsRefresher {
public:
    StandingsRefresher(std::unique_ptr<TotalsStore> store, Standings& standings, Standings::Clock::duration maxAge);
    ~StandingsRefresher();
    StandingsRefresher(const StandingsRefresher&) = delete;
    StandingsRefresher& operator=(const StandingsRefresher&) = delete;

    /// The last read succeeded, and recently.
    bool StoreAnswers() const;

private:
    void Run();
    void RefreshOnce();

    std::unique_ptr<TotalsStore> m_store;
    Standings& m_standings;
    Standings::Clock::duration m_maxAge;
    std::atomic<bool> m_answering{true};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace PelotrixRanking
