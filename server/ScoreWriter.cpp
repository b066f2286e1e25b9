/*
 * Collects scores from its callers and saves them in batches on one thread of its own. Add queues
 * a score with its callback, Run takes the whole queue at once, and Commit sends the store one sum
 * per country, updates the standings and calls the callbacks. m_mutex guards the queue and the
 * stop flag.
 */
#include "server/ScoreWriter.h"

#include "server/Catalogue.h"
#include "server/Log.h"

#include <algorithm>
#include <limits>

namespace PelotrixRanking {
namespace {

constexpr uint64_t LARGEST_TOTAL = std::numeric_limits<int64_t>::max();

}  // namespace

ScoreWriter::ScoreWriter(std::unique_ptr<TotalsStore> store, Standings& standings)
    : m_store(std::move(store)), m_standings(standings), m_thread([this] { Run(); }) {}

ScoreWriter::~ScoreWriter() { Stop(); }

// Scores queued before the stop are still committed before join returns. A callback must not call
// this on the writer's thread, which cannot join itself.
void ScoreWriter::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void ScoreWriter::Add(const Score& score, Done done) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_stopping) {
            m_queue.push_back({score, std::move(done)});
            m_wake.notify_one();
            return;
        }
    }
    // Reached after the lock is released, so the callback does not run under the mutex.
    done(std::nullopt);
}

void ScoreWriter::Run() {
    std::vector<Pending> batch;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty()) {
                return;
            }
            // Leaves the queue empty and lets the commit run without the lock, so Add does not
            // wait for the store.
            batch.swap(m_queue);
        }
        Commit(batch);
        batch.clear();
    }
}

void ScoreWriter::Commit(std::vector<Pending>& batch) {
    std::vector<uint64_t> sums(Countries().size(), 0);
    // A score of 0 leaves its sum at 0 but still needs a total for its answer.
    std::vector<bool> touched(Countries().size(), false);
    for (const Pending& pending : batch) {
        sums[pending.score.country] = std::min(sums[pending.score.country] + pending.score.points, LARGEST_TOTAL);
        touched[pending.score.country] = true;
    }
    std::vector<Score> additions;
    for (std::size_t country = 0; country < sums.size(); ++country) {
        if (touched[country]) {
            additions.push_back({country, sums[country]});
        }
    }
    std::vector<uint64_t> totals;
    try {
        totals = m_store->AddScores(additions);
    } catch (const StoreError& error) {
        Log::Error(std::string("scores not saved: ") + error.what());
        for (Pending& pending : batch) {
            pending.done(std::nullopt);
        }
        return;
    }
    // Each score is answered as if the batch had been applied one score at a time, in arrival order.
    std::vector<uint64_t> running(Countries().size(), 0);
    for (std::size_t i = 0; i < additions.size(); ++i) {
        std::size_t country = additions[i].country;
        m_standings.Committed(country, totals[i]);
        // Works back to the total before the batch. If A gets 5 and then 2 and the store returns
        // 107, running starts at 100 and the answers are 105 and 107.
        running[country] = totals[i] >= sums[country] ? totals[i] - sums[country] : 0;
    }
    for (Pending& pending : batch) {
        std::size_t country = pending.score.country;
        running[country] = std::min(running[country] + pending.score.points, LARGEST_TOTAL);
        pending.done(running[country]);
    }
}

}  // namespace PelotrixRanking
