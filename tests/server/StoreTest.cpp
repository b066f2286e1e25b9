// Both stores behind one interface: the same table of behaviours, SQLite and PostgreSQL.

#include "PostgresServer.h"
#include "server/Catalogue.h"
#include "server/TotalsStore.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace RankingTest {
namespace {

using namespace PelotrixRanking;

// 2^63 - 1, the greatest value of a signed 64-bit integer, which is the widest integer column type
// in both databases.
constexpr uint64_t LARGEST = 9223372036854775807ull;

/// One kind of store, with a way to reach its tables behind the server's back.
class StoreKind {
public:
    // Needed because the fixture deletes the object through this base: without it the temporary
    // directory or the PostgreSQL server held by the derived class would not be cleaned up.
    virtual ~StoreKind() = default;
    virtual std::string Url() = 0;
    virtual void Sql(const std::string& statement) = 0;
};

class SqliteKind : public StoreKind {
public:
    std::string Url() override { return "sqlite:" + (m_dir.Path() / "ranking.sqlite").string(); }
    // Opens a connection of its own for each statement and closes it again, so no handle stays
    // open next to the store under test. The fatal assertion is possible only because the method
    // returns void.
    void Sql(const std::string& statement) override {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((m_dir.Path() / "ranking.sqlite").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

private:
    TempDir m_dir;
};

class PostgresKind : public StoreKind {
public:
    std::string Url() override { return m_server.Url(); }
    void Sql(const std::string& statement) override {
        PGconn* connection = PQconnectdb(Url().c_str());
        PGresult* result = PQexec(connection, statement.c_str());
        // Statements without rows report COMMAND_OK, queries TUPLES_OK. A failed connection ends
        // up here as well: PQexec then gives a null result, whose status is a fatal error.
        EXPECT_TRUE(PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK)
            << PQerrorMessage(connection);
        PQclear(result);
        PQfinish(connection);
    }

private:
    PostgresServer m_server;
};

// Picks the kind of store from the parameter. Where PostgreSQL is unavailable the test is skipped
// in SetUp(), so the test body never runs with m_kind still null.
class StoreTest : public ::testing::TestWithParam<const char*> {
protected:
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

// The code must be one the catalogue knows, as the result of the search is used without a check.
std::size_t Index(std::string_view code) { return *FindCountry(code); }

TEST_P(StoreTest, StartsAtZeroAndKeepsCommittedAdditions) {
    {
        // The inner block closes this store before the totals are read again, so the later figures
        // come from the database and not from memory.
        auto store = OpenStore(m_kind->Url());
        EXPECT_EQ(store->LoadTotals(), std::vector<uint64_t>(Countries().size(), 0));
        std::vector<Score> scores{{Index("DZ"), 5}, {Index("NG"), 7}};
        // AddScores() answers the new totals, in the order of the scores passed in. For NG that is
        // 7 here and 7 + 3 = 10 after the next call.
        EXPECT_EQ(store->AddScores(scores), (std::vector<uint64_t>{5, 7}));
        scores = {{Index("NG"), 3}};
        EXPECT_EQ(store->AddScores(scores), (std::vector<uint64_t>{10}));
    }
    std::vector<uint64_t> totals = OpenStore(m_kind->Url())->LoadTotals();
    EXPECT_EQ(totals[Index("DZ")], 5u);
    EXPECT_EQ(totals[Index("NG")], 10u);
    EXPECT_EQ(totals[Index("KE")], 0u);
}

TEST_P(StoreTest, TwoOpenStoresSeeEachOthersCommits) {
    auto first = OpenStore(m_kind->Url());
    auto second = OpenStore(m_kind->Url());
    std::vector<Score> scores{{Index("GH"), 4}};
    first->AddScores(scores);
    // Both stores were opened at 0 and each adds 4. The answer 8 shows that the second adds to the
    // stored total; adding to what it saw when it opened would give 4.
    EXPECT_EQ(second->AddScores(scores), (std::vector<uint64_t>{8}));
    EXPECT_EQ(first->LoadTotals()[Index("GH")], 8u);
}

TEST_P(StoreTest, ATotalSaturatesInsteadOfOverflowing) {
    OpenStore(m_kind->Url());  // creates the schema
    // Leaves room for 807 more points, so adding 100000 has to stop at LARGEST. An UPDATE changes
    // only rows that exist, so the store must have been opened once before.
    m_kind->Sql("UPDATE totals SET points = 9223372036854775000 WHERE code = 'ZA'");
    std::vector<Score> scores{{Index("ZA"), 100000}};
    EXPECT_EQ(OpenStore(m_kind->Url())->AddScores(scores), (std::vector<uint64_t>{LARGEST}));
}

TEST_P(StoreTest, AStoreOfANewerSchemaIsRefusedAndLeftAlone) {
    OpenStore(m_kind->Url());
    m_kind->Sql("UPDATE totals SET points = 12 WHERE code = 'AO'");
    bool sqlite = std::string(GetParam()) == "SQLite";
    // SQLite keeps the schema version in the user_version of the file, PostgreSQL in a table of
    // its own.
    m_kind->Sql(sqlite ? "PRAGMA user_version = 99" : "UPDATE pelotrix_schema SET version = 99");
    try {
        OpenStore(m_kind->Url());
        // Reached only when opening did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "a store of schema 99 was opened";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("schema version 99"), std::string::npos) << error.what();
    }
    // Puts the version back so that the store opens again and can show that the 12 points survived
    // the refusal.
    m_kind->Sql(sqlite ? "PRAGMA user_version = 1" : "UPDATE pelotrix_schema SET version = 1");
    EXPECT_EQ(OpenStore(m_kind->Url())->LoadTotals()[Index("AO")], 12u);
}

// The parameter is both the value SetUp() compares and the test's name, so it must be free of
// blanks and hyphens; anything other than "SQLite" selects PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& test) { return std::string(test.param); });

TEST(SqliteStoreTest, ADatabaseOfTheFirstReleaseIsTakenOverWithItsTotals) {
    TempDir dir;
    std::filesystem::path file = dir.Path() / "ranking.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Has no schema version set, which SQLite reports as 0, and a row for TN alone. Opening must
    // keep the 41 points and answer 0 for countries without a row, such as DZ.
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

}  // namespace
}  // namespace RankingTest
