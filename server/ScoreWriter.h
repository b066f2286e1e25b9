#pragma once

#include "server/Standings.h"
#include "server/TotalsStore.h"

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace PelotrixRanking {

/// The only thread that writes the store. Scores arriving while a commit runs are committed
/// together in the next transaction; each caller is answered only after its commit.
class ScoreWriter {
public:
    ScoreWriter(TotalsStore& store, Standings& standings);
    /// Commits what is queued, then stops.
    ~ScoreWriter();
    ScoreWriter(const ScoreWriter&) = delete;
    ScoreWriter& operator=(const ScoreWriter&) = delete;

    /// Blocks until the score is committed; answers the country's total after it.
    /// Throws StoreError when the commit failed (the score is then not counted).
    uint64_t Add(const Score& score);

private:
    struct Pending {
        Score score;
        std::promise<uint64_t> committed;
    };

    void Run();
    void Commit(std::vector<Pending>& batch);

    TotalsStore& m_store;
    Standings& m_standings;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Pending> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace PelotrixRanking
