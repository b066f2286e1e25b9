#pragma once

#include "server/Backoff.h"
#include "server/TotalsStore.h"

#include <optional>

struct pg_conn;

namespace PelotrixRanking {

/// Totals in PostgreSQL, shared by any number of front ends. Each front end adds to rows of its own
/// (one per country, made on its first batch), so front ends never wait on each other's locks; a
/// total is the sum of every front end's row. A batch is one statement that also records its id,
/// so a batch whose answer was lost can be looked up. Every wait has a deadline; a lost connection
/// is made again by a later call, after a growing pause.
class PostgresStore : public TotalsStore {
public:
    /// The schema version this server writes; a store made by a newer one is refused.
    static constexpr int SCHEMA_VERSION = 2;

    /// Connects and creates or upgrades the schema; throws StoreError when it cannot.
    PostgresStore(std::string url, std::chrono::milliseconds answerWithin);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    std::vector<uint64_t> LoadTotals() override;
    std::vector<uint64_t> AddScores(std::span<const Score> scores, Clock::time_point deadline) override;

private:
    class Result;
    class LostAnswer;
    /// A batch answered as failed whose outcome was not known then.
    /// A server process: its pid, and its start time that tells it from a later one with that pid.
    struct Backend {
        int pid = 0;
        std::string started;
    };
    struct Unsettled {
        uint64_t batch;
        std::vector<std::string> arrays;  ///< its codes and points
    };

    pg_conn* Connection(Clock::time_point deadline);
    void Connect(Clock::time_point deadline);
    void CreateSchema(Clock::time_point deadline);
    uint64_t Slot(Clock::time_point deadline);
    std::vector<uint64_t> ReadTotals(Clock::time_point deadline);
    bool WasStored(uint64_t batch, Clock::time_point deadline);
    void Settle(Clock::time_point deadline);
    Result Execute(const char* sql, const std::vector<std::string>& parameters, Clock::time_point deadline);
    Result NextResult(Clock::time_point deadline);
    void Flush(Clock::time_point deadline);
    void Await(short events, Clock::time_point deadline);
    void Disconnect();
    [[noreturn]] void Fail(const std::string& what);

    std::string m_url;
    std::chrono::milliseconds m_answerWithin;
    pg_conn* m_connection = nullptr;
    Backend m_backend;      ///< of the connection
    Backend m_lostBackend;  ///< of a connection lost with a statement under way
    Backoff m_reconnect;
    std::string m_connectError;
    std::optional<uint64_t> m_slot;
    uint64_t m_lastBatch = 0;
    std::optional<Unsettled> m_unsettled;
};

}  // namespace PelotrixRanking
