#include "server/ScoreWriter.h"

#include "server/Catalogue.h"
#include "server/Log.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace PelotrixRanking {
namespace {

constexpr uint64_t LARGEST_TOTAL = std::numeric_limits<int64_t>::max();
// While commits fail, an empty one is tried this often, so health comes back without uploads.
constexpr auto PROBE_INTERVAL = std::chrono::seconds(1);

}  // namespace

ScoreWriter::ScoreWriter(std::unique_ptr<TotalsStore> store, Standings& standings, std::chrono::milliseconds deadline)
    : m_store(std::move(store)),
      m_standings(standings),
      m_deadline(deadline),
      m_thread([this] { Run(); }),
      m_reaper([this] { FailLate(); }) {}

ScoreWriter::~ScoreWriter() { Stop(); }

void ScoreWriter::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_stopped.notify_one();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_reaper.joinable()) {
        m_reaper.join();
    }
}

void ScoreWriter::Add(const Score& score, Done done) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_stopping) {
            m_queue.push_back({score, std::move(done), Clock::now() + m_deadline});
            if (std::exchange(m_idle, false)) {
                m_wake.notify_one();
            }
            return;
        }
    }
    done(std::nullopt);
}

void ScoreWriter::Run() {
    std::vector<Pending> batch;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            auto ready = [this] { return m_stopping || !m_queue.empty(); };
            m_idle = true;
            if (m_failing) {
                m_wake.wait_for(lock, PROBE_INTERVAL, ready);
            } else {
                m_wake.wait(lock, ready);
            }
            m_idle = false;
            if (m_queue.empty() && m_stopping) {
                return;
            }
            batch.swap(m_queue);
        }
        Commit(batch);
        batch.clear();
    }
}

// Scores still queued when their deadline passes fail here, while the writer may be stuck in a
// commit; a score already in a batch sent to the store waits for the store's own deadline.
void ScoreWriter::FailLate() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        std::vector<Pending> late = TakeExpired(m_queue, Clock::now());
        if (!late.empty()) {
            lock.unlock();
            Log::Warn(std::to_string(late.size()) + " scores waited too long for the store: not saved");
            Fail(late);
            lock.lock();
            continue;
        }
        // A score queued from now on expires no sooner than a deadline from now.
        Clock::time_point next = m_queue.empty() ? Clock::now() + m_deadline : m_queue.front().expires;
        m_stopped.wait_until(lock, next, [this] { return m_stopping; });
    }
}

std::vector<ScoreWriter::Pending> ScoreWriter::TakeExpired(std::vector<Pending>& pending, Clock::time_point now) {
    auto end = std::find_if(pending.begin(), pending.end(), [now](const Pending& p) { return p.expires > now; });
    std::vector<Pending> expired(std::make_move_iterator(pending.begin()), std::make_move_iterator(end));
    pending.erase(pending.begin(), end);
    return expired;
}

void ScoreWriter::Fail(std::vector<Pending>& pending) {
    if (pending.empty()) {
        return;
    }
    m_deliver([failed = std::move(pending)] {
        for (const Pending& score : failed) {
            score.done(std::nullopt);
        }
    });
    pending.clear();
}

void ScoreWriter::Commit(std::vector<Pending>& batch) {
    std::vector<Pending> late = TakeExpired(batch, Clock::now());
    Fail(late);
    std::vector<uint64_t> sums(Countries().size(), 0);
    std::vector<bool> touched(Countries().size(), batch.empty());  // an empty batch: a probe adding 0 to all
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
        totals = m_store->AddScores(additions, batch.empty() ? Clock::now() + m_deadline : batch.front().expires);
    } catch (const StoreError& error) {
        if (!m_failing.exchange(true)) {
            Log::Error(std::string("scores not saved: ") + error.what());  // once, not for every batch
        }
        return Fail(batch);
    }
    if (m_failing.exchange(false)) {
        Log::Info("the store takes scores again");
    }
    Answer(batch, additions, totals);
}

// Each score is answered as if the batch had been applied one score at a time, in arrival order.
void ScoreWriter::Answer(std::vector<Pending>& batch, const std::vector<Score>& additions,
                         const std::vector<uint64_t>& totals) {
    std::vector<uint64_t> running(Countries().size(), 0);
    for (std::size_t i = 0; i < additions.size(); ++i) {
        m_standings.Committed(additions[i].country, totals[i]);
        running[additions[i].country] = totals[i] >= additions[i].points ? totals[i] - additions[i].points : 0;
    }
    if (batch.empty()) {
        return;  // a probe: nobody to answer
    }
    std::vector<std::pair<Done, uint64_t>> answers;
    answers.reserve(batch.size());
    for (Pending& pending : batch) {
        std::size_t country = pending.score.country;
        running[country] = std::min(running[country] + pending.score.points, LARGEST_TOTAL);
        answers.emplace_back(std::move(pending.done), running[country]);
    }
    // One hand-off per batch: the answers are made and sent from the connections' threads.
    m_deliver([answers = std::move(answers)] {
        for (const auto& [done, total] : answers) {
            done(total);
        }
    });
}

}  // namespace PelotrixRanking
