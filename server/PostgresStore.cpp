#include "server/PostgresStore.h"

#include "server/Catalogue.h"
#include "server/Log.h"

#include <libpq-fe.h>
#include <poll.h>
#include <cerrno>
#include <climits>
#include <thread>
#include <utility>
#include <vector>

namespace PelotrixRanking {
namespace {

using std::chrono::milliseconds;

// Two front ends starting together must not both create or upgrade the tables.
constexpr const char* SCHEMA_LOCK = "SELECT pg_advisory_xact_lock(7243917)";

constexpr const char* SCHEMA[] = {
    "CREATE TABLE IF NOT EXISTS frontends("
    " id bigserial PRIMARY KEY,"
    " last_batch bigint NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS shares("
    " code text NOT NULL,"
    " frontend bigint NOT NULL REFERENCES frontends,"
    " points bigint NOT NULL DEFAULT 0 CHECK (points >= 0),"
    " PRIMARY KEY (code, frontend))",
};

// Version 1 kept one row per country for all front ends: it becomes the rows of front end 0.
constexpr const char* FROM_VERSION_1[] = {
    "INSERT INTO frontends(id) VALUES (0)",
    "INSERT INTO shares(code, frontend, points) SELECT code, 0, points FROM totals",
    "DROP TABLE totals",
};

constexpr const char* NEW_SLOT =
    "WITH slot AS (INSERT INTO frontends DEFAULT VALUES RETURNING id)"
    " INSERT INTO shares(code, frontend) SELECT code, slot.id FROM slot, unnest($1::text[]) AS code"
    " RETURNING frontend";

// One statement, so one transaction: the additions to this front end's rows and the batch's id.
// The other front ends' rows are read as of the statement's start.
constexpr const char* ADD_BATCH =
    "WITH batch AS (SELECT * FROM unnest($2::text[], $3::bigint[]) AS b(code, points)),"
    " added AS (UPDATE shares s SET points = CASE WHEN s.points > 9223372036854775807 - b.points"
    "   THEN 9223372036854775807 ELSE s.points + b.points END"
    "   FROM batch b WHERE s.frontend = $1 AND s.code = b.code RETURNING s.code, s.points),"
    " marked AS (UPDATE frontends SET last_batch = $4 WHERE id = $1 RETURNING id)"
    " SELECT a.code, LEAST(a.points + coalesce((SELECT sum(o.points) FROM shares o"
    "   WHERE o.code = a.code AND o.frontend <> $1), 0), 9223372036854775807)::bigint"
    " FROM added a, marked";

// Takes a batch back when it is still the last one recorded; recording another id makes a repeat
// of this statement (after its own answer was lost) change nothing.
constexpr const char* TAKE_BACK =
    "WITH undone AS (UPDATE shares s SET points = GREATEST(s.points - b.points, 0)"
    "   FROM unnest($3::text[], $4::bigint[]) AS b(code, points)"
    "   WHERE s.frontend = $1 AND s.code = b.code"
    "   AND (SELECT last_batch FROM frontends WHERE id = $1) = $2 RETURNING s.code),"
    " marked AS (UPDATE frontends SET last_batch = $5 WHERE id = $1)"
    " SELECT count(*) FROM undone";

constexpr const char* TOTALS = "SELECT code, LEAST(sum(points), 9223372036854775807)::bigint FROM shares GROUP BY code";

// The first reconnection after a failure waits this long, doubling to the longest.
constexpr auto FIRST_RETRY = milliseconds(100);
constexpr auto LONGEST_RETRY = milliseconds(5000);
// How long a lost connection's server process gets to end before its batch is looked up.
constexpr auto TERMINATION_WAIT = milliseconds(1000);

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

// The codes and the points of a batch as two array literals ({DZ,NG} and {5,7}): codes are letters.
std::vector<std::string> Arrays(std::span<const Score> scores) {
    std::string codes = "{", points = "{";
    for (const Score& score : scores) {
        codes += std::string(Countries()[score.country].code) + ",";
        points += std::to_string(score.points) + ",";
    }
    codes.back() = '}';
    points.back() = '}';
    return {codes, points};
}

std::string EveryCode() {
    std::string codes = "{";
    for (const CountryInfo& country : Countries()) {
        codes += std::string(country.code) + ",";
    }
    codes.back() = '}';
    return codes;
}

milliseconds Left(TotalsStore::Clock::time_point deadline) {
    return std::chrono::ceil<milliseconds>(deadline - TotalsStore::Clock::now());
}

}  // namespace

/// The connection failed or went silent after a statement was sent: whether it ran is not known.
class PostgresStore::LostAnswer : public StoreError {
public:
    using StoreError::StoreError;
};

/// Owns one PGresult.
class PostgresStore::Result {
public:
    explicit Result(PGresult* result) : m_result(result) {}
    ~Result() { PQclear(m_result); }
    // The source is left null, so the PGresult is cleared once; PQclear ignores null.
    Result(Result&& other) noexcept : m_result(std::exchange(other.m_result, nullptr)) {}
    Result& operator=(Result&&) = delete;

    bool Succeeded() const {
        return PQresultStatus(m_result) == PGRES_COMMAND_OK || PQresultStatus(m_result) == PGRES_TUPLES_OK;
    }
    /// An error the server sent, as opposed to one libpq made up for a broken connection.
    bool FromServer() const { return PQresultErrorField(m_result, PG_DIAG_SQLSTATE) != nullptr; }
    explicit operator bool() const { return m_result != nullptr; }
    std::string Error() const {
        std::string text = PQresultErrorMessage(m_result);
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
            text.pop_back();
        }
        return text;
    }
    int Rows() const { return PQntuples(m_result); }
    std::string Text(int row, int column) const { return PQgetvalue(m_result, row, column); }

private:
    PGresult* m_result;
};

PostgresStore::PostgresStore(std::string url, milliseconds answerWithin)
    : m_url(std::move(url)), m_answerWithin(answerWithin), m_reconnect(FIRST_RETRY, LONGEST_RETRY) {
    try {
        CreateSchema(Clock::now() + m_answerWithin);
    } catch (...) {
        Disconnect();
        throw;
    }
}

PostgresStore::~PostgresStore() { PQfinish(m_connection); }

pg_conn* PostgresStore::Connection(Clock::time_point deadline) {
    if (m_connection && PQstatus(m_connection) == CONNECTION_OK) {
        return m_connection;
    }
    Disconnect();
    if (Clock::now() < m_reconnect.NextAttempt()) {
        throw StoreError("PostgreSQL: not connected (" + m_connectError + "); next attempt in " +
                         std::to_string(Left(m_reconnect.NextAttempt()).count()) + " ms");
    }
    try {
        Connect(deadline);
        m_reconnect.Succeeded();
    } catch (const StoreError& error) {
        Disconnect();
        m_connectError = error.what();
        m_reconnect.Failed();
        throw StoreError(error.what());  // nothing was sent yet: not a lost answer
    }
    return m_connection;
}

// Keywords before dbname are defaults the URL may override. The keepalives and the user timeout
// find a peer that is gone; the deadline of each wait finds one that is there and silent.
void PostgresStore::Connect(Clock::time_point deadline) {
    std::string userTimeout = std::to_string(m_answerWithin.count());
    const char* keys[] = {"application_name", "keepalives",       "keepalives_idle", "keepalives_interval",
                          "keepalives_count", "tcp_user_timeout", "dbname",          nullptr};
    const char* values[] = {"pelotrix-ranking", "1", "10", "5", "3", userTimeout.c_str(), m_url.c_str(), nullptr};
    m_connection = PQconnectStartParams(keys, values, 1);
    if (!m_connection || PQstatus(m_connection) == CONNECTION_BAD) {
        Fail("cannot connect");
    }
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (state != PGRES_POLLING_OK) {
        if (state == PGRES_POLLING_FAILED) {
            Fail("cannot connect");
        }
        Await(state == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline);
        state = PQconnectPoll(m_connection);
    }
    PQsetNoticeProcessor(m_connection, LogNotice, nullptr);
    PQsetnonblocking(m_connection, 1);
    Result session = Execute(
        "SELECT pg_backend_pid(), (SELECT backend_start FROM pg_stat_activity WHERE pid = pg_backend_pid()),"
        " set_config('synchronous_commit', 'on', false), set_config('client_min_messages', 'warning', false),"
        " set_config('statement_timeout', $1, false)",
        {std::to_string(m_answerWithin.count())}, deadline);
    m_backend = {std::stoi(session.Text(0, 0)), session.Text(0, 1)};
}

void PostgresStore::CreateSchema(Clock::time_point deadline) {
    Execute("BEGIN", {}, deadline);
    try {
        Execute(SCHEMA_LOCK, {}, deadline);
        Execute("CREATE TABLE IF NOT EXISTS pelotrix_schema(version integer NOT NULL)", {}, deadline);
        int found =
            std::stoi(Execute("SELECT coalesce(max(version), 0) FROM pelotrix_schema", {}, deadline).Text(0, 0));
        if (found > SCHEMA_VERSION) {
            throw StoreError("PostgreSQL: schema version " + std::to_string(found) + " is newer than this server's " +
                             std::to_string(SCHEMA_VERSION));
        }
        for (const char* statement : SCHEMA) {
            Execute(statement, {}, deadline);
        }
        // Version 0 is version 1's table without a recorded version.
        if (found < SCHEMA_VERSION &&
            Execute("SELECT to_regclass('totals') IS NOT NULL", {}, deadline).Text(0, 0) == "t") {
            for (const char* statement : FROM_VERSION_1) {
                Execute(statement, {}, deadline);
            }
        }
        if (found < SCHEMA_VERSION) {
            Execute("DELETE FROM pelotrix_schema", {}, deadline);
            Execute("INSERT INTO pelotrix_schema(version) VALUES ($1)", {std::to_string(SCHEMA_VERSION)}, deadline);
        }
        Execute("COMMIT", {}, deadline);
    } catch (const StoreError&) {
        Disconnect();  // and with the connection the open transaction
        throw;
    }
}

std::vector<uint64_t> PostgresStore::LoadTotals() { return ReadTotals(Clock::now() + m_answerWithin); }

std::vector<uint64_t> PostgresStore::ReadTotals(Clock::time_point deadline) {
    std::vector<uint64_t> totals(Countries().size(), 0);
    Result rows = Execute(TOTALS, {}, deadline);
    for (int row = 0; row < rows.Rows(); ++row) {
        std::optional<std::size_t> country = FindCountry(rows.Text(row, 0));
        if (country) {
            totals[*country] = std::stoull(rows.Text(row, 1));  // the column's CHECK keeps it a non-negative bigint
        }
    }
    return totals;
}

uint64_t PostgresStore::Slot(Clock::time_point deadline) {
    if (!m_slot) {
        Result rows = Execute(NEW_SLOT, {EveryCode()}, deadline);
        m_slot = std::stoull(rows.Text(0, 0));
        Log::Info("PostgreSQL: this front end adds to the rows of front end " + std::to_string(*m_slot));
    }
    return *m_slot;
}

std::vector<uint64_t> PostgresStore::AddScores(std::span<const Score> scores, Clock::time_point deadline) {
    if (m_unsettled) {
        Settle(deadline);
    }
    uint64_t slot = Slot(deadline);
    uint64_t batch = ++m_lastBatch;
    std::vector<std::string> arrays = Arrays(scores);
    std::vector<uint64_t> totals(scores.size(), 0);
    try {
        Result rows = Execute(ADD_BATCH, {std::to_string(slot), arrays[0], arrays[1], std::to_string(batch)}, deadline);
        if (rows.Rows() != static_cast<int>(scores.size())) {
            Fail("a batch of " + std::to_string(scores.size()) + " countries changed " + std::to_string(rows.Rows()));
        }
        for (int row = 0; row < rows.Rows(); ++row) {
            std::size_t country = *FindCountry(rows.Text(row, 0));
            for (std::size_t i = 0; i < scores.size(); ++i) {
                if (scores[i].country == country) {
                    totals[i] = std::stoull(rows.Text(row, 1));
                }
            }
        }
        return totals;
    } catch (const LostAnswer& lost) {
        m_lostBackend = m_backend;
        Log::Warn(std::string(lost.what()) + "; looking up batch " + std::to_string(batch));
    }
    bool stored = false;
    try {
        stored = WasStored(batch, deadline);
    } catch (const StoreError&) {
        m_unsettled = Unsettled{batch, arrays};
        throw StoreError("PostgreSQL: whether batch " + std::to_string(batch) +
                         " was stored is not known yet; it is taken back if it was");
    }
    if (!stored) {
        throw StoreError("PostgreSQL: batch " + std::to_string(batch) + " was not stored");
    }
    Log::Info("PostgreSQL: batch " + std::to_string(batch) + " was stored");
    try {
        std::vector<uint64_t> all = ReadTotals(deadline);
        for (std::size_t i = 0; i < scores.size(); ++i) {
            totals[i] = all[scores[i].country];
        }
    } catch (const StoreError&) {
        // Stored all the same; the standings show the totals at their next read.
    }
    return totals;
}

// The server process of the lost connection may still be running the batch: it is ended, and the
// row lock its batch would hold is waited for, so the outcome read is final.
bool PostgresStore::WasStored(uint64_t batch, Clock::time_point deadline) {
    if (m_lostBackend.pid != 0) {
        milliseconds wait = std::clamp(Left(deadline), milliseconds(1), TERMINATION_WAIT);
        Execute("SELECT pg_terminate_backend(pid, $3) FROM pg_stat_activity WHERE pid = $1 AND backend_start = $2",
                {std::to_string(m_lostBackend.pid), m_lostBackend.started, std::to_string(wait.count())}, deadline);
        m_lostBackend = {};
    }
    Result last =
        Execute("SELECT last_batch FROM frontends WHERE id = $1 FOR UPDATE", {std::to_string(*m_slot)}, deadline);
    return last.Rows() == 1 && std::stoull(last.Text(0, 0)) >= batch;
}

// A batch answered as failed must not count: once its outcome can be read, it is taken back.
void PostgresStore::Settle(Clock::time_point deadline) {
    try {
        if (WasStored(m_unsettled->batch, deadline)) {
            uint64_t mark = ++m_lastBatch;
            m_lostBackend = m_backend;  // until it is known to have ended
            Execute(TAKE_BACK,
                    {std::to_string(*m_slot), std::to_string(m_unsettled->batch), m_unsettled->arrays[0],
                     m_unsettled->arrays[1], std::to_string(mark)},
                    deadline);
            m_lostBackend = {};
            Log::Warn("PostgreSQL: batch " + std::to_string(m_unsettled->batch) +
                      " was stored after it was answered as failed; it is taken back");
        }
        m_unsettled.reset();
    } catch (const LostAnswer& lost) {
        throw StoreError(lost.what());  // the batch that waits was not sent
    }
}

PostgresStore::Result PostgresStore::Execute(const char* sql, const std::vector<std::string>& parameters,
                                             Clock::time_point deadline) {
    pg_conn* connection = Connection(deadline);
    std::vector<const char*> values;
    for (const std::string& parameter : parameters) {
        values.push_back(parameter.c_str());
    }
    std::optional<Result> first;
    try {
        if (!PQsendQueryParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                               nullptr, 0)) {
            throw LostAnswer("PostgreSQL: " + Verb(sql) + ": " + PQerrorMessage(connection));
        }
        Flush(deadline);
        first.emplace(NextResult(deadline));
        if (!first->Succeeded() && (!first->FromServer() || PQstatus(connection) != CONNECTION_OK)) {
            throw LostAnswer("PostgreSQL: " + Verb(sql) + ": " + first->Error());
        }
        // A server shutting down may send its notice of termination right after a statement it
        // completed: that statement still counts as done.
        while (Result later = NextResult(deadline)) {}
    } catch (const LostAnswer&) {
        bool answered = first && first->Succeeded();
        Disconnect();
        if (!answered) {
            throw;
        }
    }
    if (!first->Succeeded()) {
        throw StoreError("PostgreSQL: " + Verb(sql) + ": " + first->Error());
    }
    return std::move(*first);
}

PostgresStore::Result PostgresStore::NextResult(Clock::time_point deadline) {
    while (PQisBusy(m_connection)) {
        Await(POLLIN, deadline);
        if (!PQconsumeInput(m_connection)) {
            throw LostAnswer(std::string("PostgreSQL: ") + PQerrorMessage(m_connection));
        }
    }
    return Result(PQgetResult(m_connection));
}

void PostgresStore::Flush(Clock::time_point deadline) {
    int state;
    while ((state = PQflush(m_connection)) == 1) {
        Await(POLLIN | POLLOUT, deadline);
        if (!PQconsumeInput(m_connection)) {
            break;
        }
    }
    if (state != 0) {
        throw LostAnswer(std::string("PostgreSQL: cannot send: ") + PQerrorMessage(m_connection));
    }
}

// A server that stops answering (stopped, or its machine gone) is only noticed by a deadline.
void PostgresStore::Await(short events, Clock::time_point deadline) {
    pollfd socket{PQsocket(m_connection), events, 0};
    for (;;) {
        milliseconds left = Left(deadline);
        if (left.count() <= 0) {
            throw LostAnswer("PostgreSQL: no answer in time");
        }
        int ready = poll(&socket, 1, static_cast<int>(std::min<int64_t>(left.count(), INT_MAX)));
        if (ready > 0) {
            return;
        }
        if (ready < 0 && errno != EINTR) {
            throw LostAnswer("PostgreSQL: cannot wait for the server");
        }
    }
}

void PostgresStore::Disconnect() {
    PQfinish(m_connection);
    m_connection = nullptr;
}

void PostgresStore::Fail(const std::string& what) {
    std::string reason = m_connection ? PQerrorMessage(m_connection) : "out of memory";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
        reason.pop_back();
    }
    throw StoreError("PostgreSQL: " + what + ": " + reason);
}

}  // namespace PelotrixRanking
