#include "server/ScoreWriter.h"

namespace PelotrixRanking {

ScoreWriter::ScoreWriter(TotalsStore& store, Standings& standings)
    : m_store(store), m_standings(standings), m_thread([this] { Run(); }) {}

ScoreWriter::~ScoreWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

uint64_t ScoreWriter::Add(const Score& score) {
    std::future<uint64_t> committed;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            throw StoreError("the server is stopping");
        }
        m_queue.push_back({score, {}});
        committed = m_queue.back().committed.get_future();
    }
    m_wake.notify_one();
    return committed.get();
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
            batch.swap(m_queue);
        }
        Commit(batch);
        batch.clear();
    }
}

void ScoreWriter::Commit(std::vector<Pending>& batch) {
    std::vector<Score> scores;
    scores.reserve(batch.size());
    for (const Pending& pending : batch) {
        scores.push_back(pending.score);
    }
    std::vector<uint64_t> totals;
    try {
        totals = m_store.AddScores(scores);
    } catch (...) {
        for (Pending& pending : batch) {
            pending.committed.set_exception(std::current_exception());
        }
        return;
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        m_standings.SetTotal(batch[i].score.country, totals[i]);
        batch[i].committed.set_value(totals[i]);
    }
}

} // namespace PelotrixRanking
