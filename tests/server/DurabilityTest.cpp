// An answer 200 means committed: a crash right after loses nothing acknowledged.

#include "RankingServerTest.h"

#include <sqlite3.h>
#include <atomic>
#include <thread>

namespace RankingTest {
namespace {

using DurabilityTest = RankingServerTest;

// The kill gives the server no chance to write on its way out, so the 10 + 20 + 30 points must
// already be on disk when the last answer arrives.
TEST_F(DurabilityTest, AcknowledgedPointsSurviveKill9) {
    for (uint64_t points : {10, 20, 30}) {
        ASSERT_EQ(PutScore(Client(), "GH", points)->status, 200);
    }
    m_server->Kill();
    Restart();
    EXPECT_EQ(Totals()["GH"], 60u);
}

TEST_F(DurabilityTest, SigtermStopsCleanlyAndKeepsTheTotals) {
    ASSERT_EQ(PutScore(Client(), "TN", 7)->status, 200);
    EXPECT_EQ(m_server->Terminate(), 0) << m_server->Log();
    Restart();
    EXPECT_EQ(Totals()["TN"], 7u);
}

// An upload is counted as attempted before it is sent and as acknowledged after its 200, so the
// stored total must lie between the two. A client has one upload under way at a time and stops at
// its first failure: with 1000 acknowledged, the eight clients allow at most 1008.
TEST_F(DurabilityTest, KillDuringConcurrentPutsKeepsEveryAcknowledgedPoint) {
    constexpr int CLIENTS = 8;
    std::atomic<uint64_t> acknowledged{0};
    std::atomic<uint64_t> attempted{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&] {
            auto client = m_server->Client();
            for (int i = 0; i < 5000; ++i) {
                attempted += 1;
                Result result = PutScore(*client, "NG", 1);
                if (!result || result->status != 200) {
                    return;
                }
                acknowledged += 1;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    m_server->Kill();
    for (std::thread& client : clients) {
        client.join();
    }
    // With nothing acknowledged the lower bound below would hold for an empty database too.
    ASSERT_GT(acknowledged.load(), 0u);

    Restart();
    uint64_t stored = Totals()["NG"];
    EXPECT_GE(stored, acknowledged.load());
    EXPECT_LE(stored, attempted.load());  // at most the uploads in flight at the kill came in unanswered
}

TEST_F(DurabilityTest, AFailedCommitIsAnsweredAsAFailureCountsNothingAndShowsInHealth) {
    sqlite3* outsider = nullptr;
    ASSERT_EQ(sqlite3_open((m_dir.Path() / "data" / "ranking.sqlite").c_str(), &outsider), SQLITE_OK);
    // Takes SQLite's write lock from outside, so the server can still read but cannot commit.
    ASSERT_EQ(sqlite3_exec(outsider, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Result blocked = PutScore(Client(), "UG", 40);
    Result health = Client().Get("/healthz");  // reads still work: only commits fail
    // The lock is released before the answers are checked, so a failed ASSERT cannot leave it
    // held.
    sqlite3_exec(outsider, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(outsider);
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->status, 503) << blocked->body;
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 503) << "health said ok while commits failed";
    EXPECT_EQ(Totals()["UG"], 0u);

    // Health comes back by itself once a commit can be made, with no upload needed.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Client().Get("/healthz")->status != 200 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(Client().Get("/healthz")->status, 200);
    // The refused 40 points must not slip in once the lock is gone.
    EXPECT_EQ(Totals()["UG"], 0u);

    ASSERT_EQ(PutScore(Client(), "UG", 2)->status, 200);
    m_server->Kill();
    Restart();
    // 2 and not 42, also after a restart from disk.
    EXPECT_EQ(Totals()["UG"], 2u);
}

}  // namespace
}  // namespace RankingTest
