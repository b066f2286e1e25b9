#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace PelotrixRanking {

/// The database could not be opened, read or written; nothing of the failed step was kept.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One round's points for one country (an index into Countries()).
struct Score {
    std::size_t country;
    uint32_t points;
};

/// The countries' totals in SQLite (WAL, synchronous=FULL): a committed addition survives a crash.
/// Used by one thread at a time.
class TotalsStore {
public:
    /// Opens or creates the database and adds a zero total for every country it lacks.
    explicit TotalsStore(const std::filesystem::path& file);
    ~TotalsStore();
    TotalsStore(const TotalsStore&) = delete;
    TotalsStore& operator=(const TotalsStore&) = delete;

    /// Every country's total, indexed like Countries().
    std::vector<uint64_t> LoadTotals();

    /// Adds all scores in one transaction; answers each country's total right after its score.
    std::vector<uint64_t> AddScores(std::span<const Score> scores);

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    void Execute(const char* sql);
    Statement Prepare(const char* sql);
    uint64_t AddScore(const Score& score);
    [[noreturn]] void Fail(const char* what);

    std::string m_file;
    sqlite3* m_db = nullptr;
    Statement m_add;
};

} // namespace PelotrixRanking
