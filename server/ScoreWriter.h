#pragma once

#include "server/Standings.h"
#include "server/TotalsStore.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace PelotrixRanking {

/// The only thread of this front end that writes the store. Scores arriving while a commit runs
/// are summed per country and committed together in the next transaction, one update per country:
/// all writes land on a few rows, and a statement per score would queue every front end on their locks.
class ScoreWriter {
public:
    /// The country's total right after this score, or none when the commit failed (nothing counted).
    using Done = std::function<void(std::optional<uint64_t> total)>;

    ScoreWriter(std::unique_ptr<TotalsStore> store, Standings& standings);
    /// Stop() when not done yet.
    ~ScoreWriter();
    ScoreWriter(const ScoreWriter&) = delete;
    ScoreWriter& operator=(const ScoreWriter&) = delete;

    /// Queues the score; `done` is called on the writer's thread once it is committed or failed.
    void Add(const Score& score, Done done);
    /// Commits what is queued and stops; later scores fail at once.
    void Stop();

private:
    struct Pending {
        Score score;
        Done done;
    };

    void Run();
    void Commit(std::vector<Pending>& batch);

    std::unique_ptr<TotalsStore> m_store;
    Standings& m_standings;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Pending> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace PelotrixRanking
