/*
 * Keeps the countries' totals in one SQLite table, one row per country code. The constructor opens
 * the file, sets its durability, has CreateSchema bring the table up to date and then prepares the
 * update that AddScores runs for each score of a batch, inside one transaction. A StoreError
 * thrown within a transaction rolls it back before it travels on. The methods share one connection
 * and one prepared update, so calls must not overlap.
 */
#include "server/SqliteStore.h"

#include "server/Catalogue.h"

#include <sqlite3.h>

namespace PelotrixRanking {
namespace {

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS totals("
    " code TEXT PRIMARY KEY,"
    " points INTEGER NOT NULL DEFAULT 0 CHECK (points >= 0)"
    ") WITHOUT ROWID";

// Saturates instead of overflowing: SQLite would silently turn an overflowing sum into a REAL.
constexpr const char* ADD_SCORE =
    "UPDATE totals SET points = CASE WHEN points > 9223372036854775807 - ?1"
    " THEN 9223372036854775807 ELSE points + ?1 END"
    " WHERE code = ?2 RETURNING points";

}  // namespace

void SqliteStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStore::SqliteStore(const std::filesystem::path& file) : m_file(file.string()) {
    try {
        // SQLite usually hands out a connection even when opening fails, so Fail can read its
        // message and the handler below has to close it: the destructor does not run for a
        // constructor that throws.
        if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            Fail("cannot open");
        }
        sqlite3_busy_timeout(m_db, 2000);  // only an outside tool could hold the lock; answer rather than hang
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
        CreateSchema();
        // Preparing needs the table to exist, so this comes after CreateSchema.
        m_add = Prepare(ADD_SCORE);
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

// Version 0 is the same table without a recorded version: taken over as it is.
void SqliteStore::CreateSchema() {
    Statement version = Prepare("PRAGMA user_version");
    sqlite3_step(version.get());
    int found = sqlite3_column_int(version.get(), 0);
    // Ends the read before the write transaction begins.
    version.reset();
    if (found > SCHEMA_VERSION) {
        throw StoreError(m_file + ": schema version " + std::to_string(found) + " is newer than this server's " +
                         std::to_string(SCHEMA_VERSION));
    }
    // Takes the write lock at once, so waiting for it happens here and not halfway through. It
    // stands outside the try because a failed BEGIN leaves nothing to roll back.
    Execute("BEGIN IMMEDIATE");
    try {
        Execute(SCHEMA);
        // A country that already has a row keeps its points; a new one starts at the column's
        // default of 0.
        Statement insert = Prepare("INSERT OR IGNORE INTO totals(code) VALUES (?1)");
        for (const CountryInfo& country : Countries()) {
            sqlite3_bind_text(insert.get(), 1, country.code.data(), static_cast<int>(country.code.size()),
                              SQLITE_STATIC);
            if (sqlite3_step(insert.get()) != SQLITE_DONE) {
                Fail("cannot add a country");
            }
            // A statement that has been stepped refuses new bindings until it is reset.
            sqlite3_reset(insert.get());
        }
        Execute(("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION)).c_str());
        Execute("COMMIT");
    } catch (const StoreError&) {
        // Called directly, not through Execute, so that a failing rollback cannot replace the
        // error being reported.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

SqliteStore::~SqliteStore() {
    // sqlite3_close refuses to close a connection that still has statements, so the member must go
    // first.
    m_add.reset();
    sqlite3_close(m_db);
}

std::vector<uint64_t> SqliteStore::LoadTotals() {
    std::vector<uint64_t> totals(Countries().size(), 0);
    Statement select = Prepare("SELECT code, points FROM totals");
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        auto code = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        std::optional<std::size_t> country = FindCountry(code ? code : "");
        if (!country) {
            continue;  // a country the game no longer knows keeps its row untouched
        }
        // A column type in SQLite is only a preference, so a row can hold text or a REAL despite
        // the INTEGER declaration.
        if (sqlite3_column_type(select.get(), 1) != SQLITE_INTEGER || sqlite3_column_int64(select.get(), 1) < 0) {
            throw StoreError(m_file + ": the total of " + code + " is not a non-negative integer");
        }
        totals[*country] = static_cast<uint64_t>(sqlite3_column_int64(select.get(), 1));
    }
    // The loop also ends on an error; without this check a partial read would pass for complete
    // totals.
    if (step != SQLITE_DONE) {
        Fail("cannot read the totals");
    }
    return totals;
}

std::vector<uint64_t> SqliteStore::AddScores(std::span<const Score> scores, Clock::time_point) {
    Execute("BEGIN IMMEDIATE");
    std::vector<uint64_t> totals;
    try {
        for (const Score& score : scores) {
            totals.push_back(AddScore(score));
        }
        Execute("COMMIT");
    } catch (const StoreError&) {
        // AddScore may have thrown before its own reset, and the next batch needs to bind again.
        sqlite3_reset(m_add.get());
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return totals;
}

// Needs points of at most 2^63 - 1, as the column is signed. A total of 9223372036854775800 plus
// 10 exceeds the limit and is stored as 9223372036854775807.
uint64_t SqliteStore::AddScore(const Score& score) {
    std::string_view code = Countries()[score.country].code;
    sqlite3_bind_int64(m_add.get(), 1, static_cast<sqlite3_int64>(score.points));
    sqlite3_bind_text(m_add.get(), 2, code.data(), static_cast<int>(code.size()), SQLITE_STATIC);
    // A code without a row updates nothing and returns no row, which counts as a failure too.
    if (sqlite3_step(m_add.get()) != SQLITE_ROW) {
        Fail("cannot add a score");
    }
    // Read before the next step, which invalidates the column values.
    auto total = static_cast<uint64_t>(sqlite3_column_int64(m_add.get(), 0));
    if (sqlite3_step(m_add.get()) != SQLITE_DONE) {
        Fail("cannot add a score");
    }
    sqlite3_reset(m_add.get());
    return total;
}

void SqliteStore::Execute(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(sql);
    }
}

SqliteStore::Statement SqliteStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        Fail(sql);
    }
    return Statement(statement);
}

// sqlite3_errmsg describes the latest call on the connection, so call this before any other SQLite
// call.
void SqliteStore::Fail(const char* what) { throw StoreError(m_file + ": " + what + ": " + sqlite3_errmsg(m_db)); }

}  // namespace PelotrixRanking
