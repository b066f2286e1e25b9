// Both stores behind one interface: the same table of behaviours, SQLite and PostgreSQL.

#include "PostgresServer.h"
#include "server/Catalogue.h"
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"
#include "server/TotalsStore.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace RankingTest {
namespace {

using namespace PelotrixRanking;

// 2^63 - 1, the largest value of an SQLite INTEGER and of a PostgreSQL bigint.
constexpr uint64_t LARGEST = 9223372036854775807ull;

/// One kind of store, with a way to reach its tables behind the server's back.
class StoreKind {
public:
    virtual ~StoreKind() = default;
    virtual std::string Url() = 0;
    virtual void Sql(const std::string& statement) = 0;
    /// Raises a country's stored total to `points`, as an earlier writer would have left it.
    virtual void Raise(const std::string& code, uint64_t points) = 0;
    // Overwrites the schema version that the store has recorded, while Version() answers the one
    // the current code expects. A test uses the pair to spoil a store and then mend it.
    virtual void SetVersion(int version) = 0;
    virtual int Version() = 0;
};

class SqliteKind : public StoreKind {
public:
    // The folder lives as long as this object, so each call names the same file and a test can
    // close and reopen one database.
    std::string Url() override { return "sqlite:" + (m_dir.Path() / "ranking.sqlite").string(); }
    void Sql(const std::string& statement) override {
        sqlite3* db = nullptr;
        // A failed ASSERT returns from this function alone, which is why it has to return void;
        // the calling test goes on.
        ASSERT_EQ(sqlite3_open((m_dir.Path() / "ranking.sqlite").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    void Raise(const std::string& code, uint64_t points) override {
        // An UPDATE without a matching row succeeds and changes nothing, so the store must have
        // been opened once before to have its table and rows.
        Sql("UPDATE totals SET points = " + std::to_string(points) + " WHERE code = '" + code + "'");
    }
    void SetVersion(int version) override { Sql("PRAGMA user_version = " + std::to_string(version)); }
    int Version() override { return SqliteStore::SCHEMA_VERSION; }

private:
    TempDir m_dir;
};

class PostgresKind : public StoreKind {
public:
    std::string Url() override { return m_server.Url(); }
    void Sql(const std::string& statement) override {
        PGconn* connection = PQconnectdb(Url().c_str());
        PGresult* result = PQexec(connection, statement.c_str());
        // Tuples count as success because a caller may end with a SELECT. A failed connection is
        // caught here too: PQexec then gives a null result, whose status is a fatal error.
        EXPECT_TRUE(PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK)
            << PQerrorMessage(connection);
        PQclear(result);
        PQfinish(connection);
    }
    // On rows of another front end: a total is the sum over all of them.
    void Raise(const std::string& code, uint64_t points) override {
        // May run again for another country, as the conflict is ignored. The points are added as
        // one more share and do not replace the total, so the outcome equals `points` only while
        // the country's other shares are zero, as they are in these tests.
        Sql("INSERT INTO frontends(id) VALUES (-1) ON CONFLICT DO NOTHING");
        Sql("INSERT INTO shares(code, frontend, points) VALUES ('" + code + "', -1, " + std::to_string(points) + ")");
    }
    void SetVersion(int version) override { Sql("UPDATE pelotrix_schema SET version = " + std::to_string(version)); }
    int Version() override { return PostgresStore::SCHEMA_VERSION; }

private:
    PostgresServer m_server;
};

class StoreTest : public ::testing::TestWithParam<const char*> {
protected:
    // Each test gets a new kind and with it an empty store. When PostgreSQL is unavailable the
    // skip also keeps the test body from running, so m_kind is not used while null.
    void SetUp() override {
        if (std::string(GetParam()) == "SQLite") {
            m_kind = std::make_unique<SqliteKind>();
            return;
        }
        if (std::optional<std::string> why = PostgresServer::Unavailable()) {
            GTEST_SKIP() << *why;
        }
        m_kind = std::make_unique<PostgresKind>();
    }

    std::unique_ptr<StoreKind> m_kind;
};

// The code must be one the catalogue has, because the result is dereferenced unchecked. The index
// is also the country's place in the vector from LoadTotals().
std::size_t Index(std::string_view code) { return *FindCountry(code); }

// Answers the new totals in the order of the scores, one for each. The deadline is ten seconds
// from the call.
std::vector<uint64_t> Add(TotalsStore& store, std::vector<Score> scores) {
    return store.AddScores(scores, TotalsStore::Clock::now() + std::chrono::seconds(10));
}

TEST_P(StoreTest, StartsAtZeroAndKeepsCommittedAdditions) {
    {
        // The inner block closes this store before the next one opens, so the totals checked at
        // the end must come from the database and not from memory.
        auto store = OpenStore(m_kind->Url());
        EXPECT_EQ(store->LoadTotals(), std::vector<uint64_t>(Countries().size(), 0));
        EXPECT_EQ(Add(*store, {{Index("DZ"), 5}, {Index("NG"), 7}}), (std::vector<uint64_t>{5, 7}));
        // Just NG is in this batch, so there is one answer: 7 + 3 = 10.
        EXPECT_EQ(Add(*store, {{Index("NG"), 3}}), (std::vector<uint64_t>{10}));
    }
    std::vector<uint64_t> totals = OpenStore(m_kind->Url())->LoadTotals();
    EXPECT_EQ(totals[Index("DZ")], 5u);
    EXPECT_EQ(totals[Index("NG")], 10u);
    EXPECT_EQ(totals[Index("KE")], 0u);
}

TEST_P(StoreTest, TwoOpenStoresSeeEachOthersCommits) {
    auto first = OpenStore(m_kind->Url());
    auto second = OpenStore(m_kind->Url());
    Add(*first, {{Index("GH"), 4}});
    // The second store opened while GH was 0. Answering 8 and not 4 shows that it adds to the
    // committed total, not to one it remembers.
    EXPECT_EQ(Add(*second, {{Index("GH"), 4}}), (std::vector<uint64_t>{8}));
    EXPECT_EQ(Add(*first, {{Index("GH"), 1}}), (std::vector<uint64_t>{9}));
    EXPECT_EQ(second->LoadTotals()[Index("GH")], 9u);
}

TEST_P(StoreTest, ATotalSaturatesInsteadOfOverflowing) {
    OpenStore(m_kind->Url());  // creates the schema
    // Leaves room for 807 more points. Adding 100000 would pass the largest value by 99193, so the
    // total has to stop at LARGEST, both in the answer and in the stored data.
    m_kind->Raise("ZA", 9223372036854775000ull);
    auto store = OpenStore(m_kind->Url());
    EXPECT_EQ(Add(*store, {{Index("ZA"), 100000}}), (std::vector<uint64_t>{LARGEST}));
    EXPECT_EQ(store->LoadTotals()[Index("ZA")], LARGEST);
}

TEST_P(StoreTest, AStoreOfANewerSchemaIsRefusedAndLeftAlone) {
    OpenStore(m_kind->Url());
    m_kind->Raise("AO", 12);
    m_kind->SetVersion(99);
    try {
        OpenStore(m_kind->Url());
        ADD_FAILURE() << "a store of schema 99 was opened";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("schema version 99"), std::string::npos) << error.what();
    }
    // With the version put back the store opens again, and the 12 points show that the refused
    // attempt changed nothing.
    m_kind->SetVersion(m_kind->Version());
    EXPECT_EQ(OpenStore(m_kind->Url())->LoadTotals()[Index("AO")], 12u);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& test) { return std::string(test.param); });

TEST(SqliteStoreTest, ADatabaseOfTheFirstReleaseIsTakenOverWithItsTotals) {
    TempDir dir;
    std::filesystem::path file = dir.Path() / "ranking.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Built by hand with no user_version, which SQLite then reads as 0, and with a single row. The
    // countries without a row must come out as 0.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE totals(code TEXT PRIMARY KEY, points INTEGER NOT NULL DEFAULT 0"
                           " CHECK (points >= 0)) WITHOUT ROWID; INSERT INTO totals VALUES ('TN', 41);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::vector<uint64_t> totals = OpenStore("sqlite:" + file.string())->LoadTotals();
    EXPECT_EQ(totals[Index("TN")], 41u);
    EXPECT_EQ(totals[Index("DZ")], 0u);
}

// The first releases kept one row per country for every front end, with or without a version.
class PostgresMigrationTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PostgresMigrationTest, AnEarlierSchemaIsUpgradedKeepingEveryTotal) {
    if (std::optional<std::string> why = PostgresServer::Unavailable()) {
        GTEST_SKIP() << *why;
    }
    PostgresKind database;
    // The parameter is the last statement: one value records version 1, the other is a harmless
    // SELECT that leaves the version table empty.
    database.Sql(
        "CREATE TABLE totals(code text PRIMARY KEY, points bigint NOT NULL DEFAULT 0 CHECK (points >= 0));"
        "CREATE TABLE pelotrix_schema(version integer NOT NULL);" +
        std::string(GetParam()));
    std::string earlier;
    std::vector<uint64_t> expected(Countries().size(), 0);
    for (std::size_t i = 0; i < Countries().size(); ++i) {
        // Totals differ by country, 7, 1007, 2007 and so on, so a mixed-up row would show. NG gets
        // the largest bigint, to prove that the upgrade carries even that over exactly.
        expected[i] = i == Index("NG") ? 9223372036854775807ull : 1000 * i + 7;
        earlier += "INSERT INTO totals VALUES ('" + std::string(Countries()[i].code) + "', " +
                   std::to_string(expected[i]) + ");";
    }
    database.Sql(earlier);

    auto store = OpenStore(database.Url());
    EXPECT_EQ(store->LoadTotals(), expected);
    expected[Index("KE")] += 5;
    EXPECT_EQ(Add(*store, {{Index("KE"), 5}}), (std::vector<uint64_t>{expected[Index("KE")]}));
    // Loading anew catches an upgrade that runs again on each start and counts the old totals
    // twice.
    EXPECT_EQ(OpenStore(database.Url())->LoadTotals(), expected) << "a second start changed the totals";
}

INSTANTIATE_TEST_SUITE_P(Versions, PostgresMigrationTest,
                         ::testing::Values("INSERT INTO pelotrix_schema VALUES (1)", "SELECT 1"),
                         [](const auto& test) { return test.index == 0 ? "Version1" : "Unversioned"; });

}  // namespace
}  // namespace RankingTest
