/*
 * Keeps one points total per country code in a PostgreSQL table, over a single libpq connection.
 * Execute runs one statement and waits for it; AddScores instead queues a whole transaction with
 * Send and then reads the answers with NextResult in the same order. Errors found by these methods
 * go through Fail, which throws StoreError. The methods share m_connection and nothing here locks
 * it, so calls on one object must not overlap.
 */
#include "server/PostgresStore.h"

#include "server/Catalogue.h"
#include "server/Log.h"

#include <libpq-fe.h>
#include <optional>
#include <utility>
#include <vector>

namespace PelotrixRanking {
namespace {

// Two front ends starting together must not both create the tables.
constexpr const char* SCHEMA_LOCK = "SELECT pg_advisory_xact_lock(7243917)";

constexpr const char* SCHEMA[] = {
    "CREATE TABLE IF NOT EXISTS pelotrix_schema(version integer NOT NULL)",
    "CREATE TABLE IF NOT EXISTS totals("
    " code text PRIMARY KEY,"
    " points bigint NOT NULL DEFAULT 0 CHECK (points >= 0))",
};

// The sum stops at the largest bigint instead of failing with an overflow; the limit is tested by
// subtraction, which cannot overflow for points of 0 or more. With a total 5 below the limit and
// 10 points to add, the test is true and the limit itself is stored. A code without a row gives no
// row back.
constexpr const char* ADD_SCORE =
    "UPDATE totals SET points = CASE WHEN points > 9223372036854775807 - $1::bigint"
    " THEN 9223372036854775807 ELSE points + $1::bigint END"
    " WHERE code = $2 RETURNING points";

// The statement's first words, for error messages.
std::string Verb(const char* sql) {
    std::string_view text(sql);
    // Searching from index 7 skips the space after a six-letter first word: "INSERT INTO
    // totals(code)" gives "INSERT INTO". "BEGIN" is shorter than that, so find returns npos and
    // the whole text is kept.
    return std::string(text.substr(0, text.find(' ', 7)));
}

// The server's warnings go to our log, as our own lines.
void LogNotice(void*, const char* message) {
    std::string text = message;
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    Log::Warn("PostgreSQL: " + text);
}

}  // namespace

/// Owns one PGresult.
class PostgresStore::Result {
public:
    explicit Result(PGresult* result) : m_result(result) {}
    ~Result() { PQclear(m_result); }
    // The source is left null, so the PGresult is cleared once; PQclear ignores null.
    Result(Result&& other) noexcept : m_result(std::exchange(other.m_result, nullptr)) {}
    Result& operator=(Result&&) = delete;

    bool Valid() const { return m_result != nullptr; }
    ExecStatusType Status() const { return PQresultStatus(m_result); }
    int Rows() const { return PQntuples(m_result); }
    std::string Text(int row, int column) const { return PQgetvalue(m_result, row, column); }

private:
    PGresult* m_result;
};

PostgresStore::PostgresStore(std::string url) : m_url(std::move(url)) {
    try {
        CreateSchema();
    } catch (...) {
        // The destructor does not run when the constructor throws, so the connection has to be
        // closed here.
        Disconnect();
        throw;
    }
}

PostgresStore::~PostgresStore() { PQfinish(m_connection); }

pg_conn* PostgresStore::Connection() {
    if (m_connection && PQstatus(m_connection) == CONNECTION_OK) {
        return m_connection;
    }
    PQfinish(m_connection);
    // Keywords before dbname are defaults the URL may override.
    const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"3", "pelotrix-ranking", m_url.c_str(), nullptr};
    // The 1 lets dbname hold a whole connection string, which libpq expands. A failed attempt
    // stays in m_connection so that Fail can read its message; a later call frees it.
    m_connection = PQconnectdbParams(keys, values, 1);
    if (PQstatus(m_connection) != CONNECTION_OK) {
        Fail("cannot connect");
    }
    PQsetNoticeProcessor(m_connection, LogNotice, nullptr);
    // These settings belong to the session, so each new connection needs them again.
    PQclear(PQexec(m_connection, "SET synchronous_commit = on; SET client_min_messages = warning"));
    return m_connection;
}

void PostgresStore::CreateSchema() {
    Execute("BEGIN");
    try {
        // Held until the transaction ends, so a second front end waits here until the first has
        // committed or rolled back.
        Execute(SCHEMA_LOCK);
        for (const char* statement : SCHEMA) {
            Execute(statement);
        }
        Result version = Execute("SELECT coalesce(max(version), 0) FROM pelotrix_schema");
        int found = std::stoi(version.Text(0, 0));
        if (found > SCHEMA_VERSION) {
            throw StoreError("PostgreSQL: schema version " + std::to_string(found) + " is newer than this server's " +
                             std::to_string(SCHEMA_VERSION));
        }
        // Runs at every start, not just on an upgrade: a country new to the catalogue gets a row
        // with 0 points, and existing totals stay as they are.
        for (const CountryInfo& country : Countries()) {
            Execute("INSERT INTO totals(code) VALUES ($1) ON CONFLICT DO NOTHING", {std::string(country.code)});
        }
        if (found < SCHEMA_VERSION) {
            Execute("DELETE FROM pelotrix_schema");
            Execute("INSERT INTO pelotrix_schema(version) VALUES ($1)", {std::to_string(SCHEMA_VERSION)});
        }
        Execute("COMMIT");
    } catch (const StoreError&) {
        if (m_connection) {
            PQclear(PQexec(m_connection, "ROLLBACK"));
        }
        throw;
    }
}

std::vector<uint64_t> PostgresStore::LoadTotals() {
    // Indexed like Countries(): a country without a row stays 0, and a row whose code FindCountry
    // does not know is skipped.
    std::vector<uint64_t> totals(Countries().size(), 0);
    Result rows = Execute("SELECT code, points FROM totals");
    for (int row = 0; row < rows.Rows(); ++row) {
        std::optional<std::size_t> country = FindCountry(rows.Text(row, 0));
        if (country) {
            totals[*country] = std::stoull(rows.Text(row, 1));  // the column's CHECK keeps it a non-negative bigint
        }
    }
    return totals;
}

// The batch goes out as one pipeline (one round trip); any failure drops the connection, and with
// it the open transaction, and the next call connects again.
std::vector<uint64_t> PostgresStore::AddScores(std::span<const Score> scores) {
    std::vector<uint64_t> totals;
    pg_conn* connection = Connection();
    try {
        if (!PQenterPipelineMode(connection)) {
            Fail("cannot start a pipeline");
        }
        Send("BEGIN", {});
        for (const Score& score : scores) {
            Send(ADD_SCORE, {std::to_string(score.points), std::string(Countries()[score.country].code)});
        }
        Send("COMMIT", {});
        if (!PQpipelineSync(connection)) {
            Fail("cannot send the batch");
        }
        // Results come in sending order: for two scores that is BEGIN, two updates, COMMIT, then
        // the sync mark. This call takes the one for BEGIN.
        NextResult();
        for (const Score& score : scores) {
            Result total = NextResult();
            if (total.Rows() != 1) {
                Fail("the total of " + std::string(Countries()[score.country].code) + " is missing");
            }
            totals.push_back(std::stoull(total.Text(0, 0)));
        }
        NextResult();  // the COMMIT: done once the server says so
    } catch (const StoreError&) {
        // Unread results may still be queued in the pipeline, so the connection cannot serve
        // another call.
        Disconnect();
        throw;
    }
    // A server shutting down may send its notice of termination right after the COMMIT it completed.
    PGresult* sync = PQgetResult(connection);
    bool synced = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
    PQclear(sync);
    // The COMMIT is already confirmed here, so trouble with the sync mark costs only the
    // connection; throwing would report saved scores as lost.
    if (!synced || !PQexitPipelineMode(connection)) {
        Disconnect();
    }
    return totals;
}

void PostgresStore::Send(const char* sql, std::initializer_list<std::string> parameters) {
    std::vector<const char*> values;
    for (const std::string& parameter : parameters) {
        values.push_back(parameter.c_str());
    }
    // Goes to m_connection directly, because Connection() could open a new one in the middle of
    // the pipeline.
    if (!PQsendQueryParams(m_connection, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr,
                           0)) {
        Fail(Verb(sql));
    }
}

PostgresStore::Result PostgresStore::NextResult() {
    Result result(PQgetResult(m_connection));
    if (!result.Valid() || (result.Status() != PGRES_COMMAND_OK && result.Status() != PGRES_TUPLES_OK)) {
        Fail("cannot add the scores");
    }
    PQclear(PQgetResult(m_connection));  // the end of this statement's results
    return result;
}

void PostgresStore::Disconnect() {
    PQfinish(m_connection);
    m_connection = nullptr;
}

PostgresStore::Result PostgresStore::Execute(const char* sql, std::initializer_list<std::string> parameters) {
    std::vector<const char*> values;
    for (const std::string& parameter : parameters) {
        values.push_back(parameter.c_str());
    }
    pg_conn* connection = Connection();
    if (!PQsendQueryParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr,
                           0)) {
        Fail(Verb(sql));
    }
    // The first result is the statement's. A server shutting down may send its notice of
    // termination right after a COMMIT it has completed: that COMMIT still counts as done.
    Result result(PQgetResult(connection));
    // libpq accepts no new command until PQgetResult has returned null.
    while (PGresult* later = PQgetResult(connection)) {
        PQclear(later);
    }
    if (result.Status() != PGRES_COMMAND_OK && result.Status() != PGRES_TUPLES_OK) {
        Fail(Verb(sql));
    }
    return result;
}

void PostgresStore::Fail(const std::string& what) {
    std::string reason = m_connection ? PQerrorMessage(m_connection) : "out of memory";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
        reason.pop_back();
    }
    throw StoreError("PostgreSQL: " + what + ": " + reason);
}

}  // namespace PelotrixRanking
