#pragma once

#include "server/TotalsStore.h"

#include <filesystem>

struct sqlite3;
struct sqlite3_stmt;

namespace PelotrixRanking {

/// Totals in one SQLite file (WAL, synchronous=FULL): a committed addition survives a crash.
class SqliteStore : public TotalsStore {
public:
    /// The schema version this server writes; a store made by a newer one is refused.
    static constexpr int SCHEMA_VERSION = 1;

    /// Opens or creates the database and adds a zero total for every country it lacks.
    explicit SqliteStore(const std::filesystem::path& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::vector<uint64_t> LoadTotals() override;
    std::vector<uint64_t> AddScores(std::span<const Score> scores, Clock::time_point deadline) override;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    void CreateSchema();
    void Execute(const char* sql);
    Statement Prepare(const char* sql);
    uint64_t AddScore(const Score& score);
    [[noreturn]] void Fail(const char* what);

    std::string m_file;
    sqlite3* m_db = nullptr;
    Statement m_add;
};

}  // namespace PelotrixRanking
