#pragma once

#include "server/Standings.h"
#include "server/TotalsStore.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace PelotrixRanking {

/// The only thread of this front end that writes the store. Scores arriving while a commit runs
/// are summed per country and committed together in the next transaction: all writes land on a
/// few rows, and a statement per score would queue on their locks. A score that waits longer than
/// its deadline, because the store is slow or stopped, fails.
class ScoreWriter {
public:
    /// The country's total right after this score, or none when the commit failed (nothing counted).
    using Done = std::function<void(std::optional<uint64_t> total)>;

    ScoreWriter(std::unique_ptr<TotalsStore> store, Standings& standings,
                std::chrono::milliseconds deadline = std::chrono::seconds(10));
    /// Stop() when not done yet.
    ~ScoreWriter();
    ScoreWriter(const ScoreWriter&) = delete;
    ScoreWriter& operator=(const ScoreWriter&) = delete;

    /// Queues the score; `done` is called once it is committed or failed, within about the
    /// deadline, where DeliverWith says.
    void Add(const Score& score, Done done);
    /// Runs the `done` calls of a batch, all of them in one piece of work; by default on the
    /// writer's thread. Set before the first score.
    using Deliver = std::function<void(std::function<void()> answers)>;
    void DeliverWith(Deliver deliver) { m_deliver = std::move(deliver); }
    /// Commits what is queued and stops; later scores fail at once.
    void Stop();
    /// The last commit succeeded. While it did not, an empty commit is tried every second.
    bool CommitsSucceed() const { return !m_failing; }

private:
    using Clock = TotalsStore::Clock;
    struct Pending {
        Score score;
        Done done;
        Clock::time_point expires;
    };

    void Run();
    void FailLate();
    void Commit(std::vector<Pending>& batch);
    void Answer(std::vector<Pending>& batch, const std::vector<Score>& additions, const std::vector<uint64_t>& totals);
    /// Moves the scores past their deadline out of `pending` (oldest first).
    static std::vector<Pending> TakeExpired(std::vector<Pending>& pending, Clock::time_point now);
    void Fail(std::vector<Pending>& pending);

    std::unique_ptr<TotalsStore> m_store;
    Standings& m_standings;
    std::chrono::milliseconds m_deadline;
    Deliver m_deliver = [](std::function<void()> answers) { answers(); };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_stopped;
    std::vector<Pending> m_queue;
    bool m_idle = false;  ///< the writer waits for scores: only then does a new one need to wake it
    bool m_stopping = false;
    std::atomic<bool> m_failing{false};
    std::thread m_thread;
    std::thread m_reaper;
};

}  // namespace PelotrixRanking
