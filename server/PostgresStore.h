#pragma once

#include "server/TotalsStore.h"

struct pg_conn;

namespace PelotrixRanking {

/// Totals in PostgreSQL, shared by any number of front ends. Commits wait for the WAL flush
/// (synchronous_commit=on). A lost connection fails the call under way and is made again by the next.
class PostgresStore : public TotalsStore {
public:
    /// Connects and creates or upgrades the schema; throws StoreError when it cannot.
    explicit PostgresStore(std::string url);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    std::vector<uint64_t> LoadTotals() override;
    std::vector<uint64_t> AddScores(std::span<const Score> scores) override;

private:
    class Result;

    pg_conn* Connection();
    void CreateSchema();
    Result Execute(const char* sql, std::initializer_list<std::string> parameters = {});
    void Send(const char* sql, std::initializer_list<std::string> parameters);
    Result NextResult();
    void Disconnect();
    [[noreturn]] void Fail(const std::string& what);

    std::string m_url;
    pg_conn* m_connection = nullptr;
};

}  // namespace PelotrixRanking
