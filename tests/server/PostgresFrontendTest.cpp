// Front ends sharing one PostgreSQL: a crash of one, and the database going away under load.

#include "PostgresServer.h"
#include "RankingServerTest.h"

#include <atomic>
#include <thread>

namespace RankingTest {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// Clients PUTting 1 point to Nigeria, each on its own connection, until stopped.
class Load {
public:
    // Each client is made on the calling thread and moved into its own thread, so no two threads
    // share a libcurl handle.
    Load(const ServerProcess& server, int clients) {
        for (int i = 0; i < clients; ++i) {
            m_clients.emplace_back([this, client = server.Client()] {
                while (!m_stop) {
                    // Counted before the outcome is known. A status other than 200 or 503 shows up
                    // in this count alone.
                    m_attempted += 1;
                    Result result = PutScore(*client, "NG", 1);
                    if (result && result->status == 200) {
                        m_acknowledged += 1;
                    } else if (result && result->status == 503) {
                        m_unavailable += 1;
                    } else if (!result) {
                        m_unanswered += 1;
                    }
                }
            });
        }
    }
    // Joins even when a failed ASSERT leaves the test early; destroying a thread that is still
    // joinable would end the whole program.
    ~Load() { Stop(); }

    // Returns once each client has finished its last request, so the counters are final
    // afterwards. A second call finds nothing to join and does no harm.
    void Stop() {
        m_stop = true;
        for (std::thread& client : m_clients) {
            if (client.joinable()) {
                client.join();
            }
        }
    }

    std::atomic<uint64_t> m_attempted{0}, m_acknowledged{0}, m_unavailable{0}, m_unanswered{0};

private:
    // Declared before the threads, as are the counters, so they are initialised before a client
    // reads them.
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_clients;
};

class PostgresFrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::optional<std::string> why = PostgresServer::Unavailable()) {
            // Skipping in SetUp also skips the test body, so no test meets a null m_database.
            GTEST_SKIP() << *why;
        }
        m_database = std::make_unique<PostgresServer>();
    }

    // Each front end has its own folder but the same database URL, so the points are all they
    // share.
    std::unique_ptr<ServerProcess> Frontend(const std::string& name) {
        return std::make_unique<ServerProcess>(m_dir.Path() / name,
                                               std::vector<std::string>{"--store", m_database->Url()});
    }

    // UINT64_MAX stands for no usable answer. It equals no real total, so ShowsWithin goes on
    // polling through failed requests.
    static uint64_t Nigeria(const ServerProcess& server) {
        Result all = server.Client()->Get("/country/all");
        if (!all || all->status != 200) {
            return UINT64_MAX;
        }
        for (const nlohmann::json& record : nlohmann::json::parse(all->body)) {
            if (record["code"] == "NG") {
                return record["points"];
            }
        }
        return UINT64_MAX;
    }

    // Gives 0 when there is no answer, which differs from both the 200 and the 503 the tests look
    // for.
    static int HealthOf(const ServerProcess& server) {
        Result health = server.Client()->Get("/healthz");
        return health ? health->status : 0;
    }

    // Standings may be a second old: waits until the front end shows the total.
    static bool ShowsWithin(const ServerProcess& server, uint64_t total, std::chrono::milliseconds limit) {
        auto deadline = Clock::now() + limit;
        while (Nigeria(server) != total && Clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
        }
        // Reads once more after the loop, so a total that arrives right at the deadline still
        // counts.
        return Nigeria(server) == total;
    }

    TempDir m_dir;
    std::unique_ptr<PostgresServer> m_database;
};

TEST_F(PostgresFrontendTest, TwoFrontendsAgreeAndACrashLosesNoAcknowledgedPoint) {
    auto first = Frontend("first");
    auto second = Frontend("second");
    // Declared after the front ends, so on any exit the clients are joined before the servers they
    // talk to are destroyed.
    Load onFirst(*first, 4);
    Load onSecond(*second, 4);
    std::this_thread::sleep_for(400ms);
    // The clients of the second one keep trying after this, and their failed requests are counted
    // as unanswered.
    second->Kill();
    std::this_thread::sleep_for(400ms);
    onFirst.Stop();
    onSecond.Stop();
    ASSERT_GT(onFirst.m_acknowledged.load(), 0u);
    ASSERT_GT(onSecond.m_acknowledged.load(), 0u);
    // The crash must not be felt at the other front end: none of its uploads may be refused or
    // lost.
    EXPECT_EQ(onFirst.m_unavailable + onFirst.m_unanswered, 0u);

    // Each upload is 1 point, so the counts of 200 answers are points: 300 on the first and 120 on
    // the second mean that at least 420 must be stored. Both loads have stopped, so the total no
    // longer moves.
    uint64_t acknowledged = onFirst.m_acknowledged + onSecond.m_acknowledged;
    second = Frontend("second");
    uint64_t stored = Nigeria(*second);
    EXPECT_GE(stored, acknowledged);
    // Only the uploads in flight when the second one died may have been committed unanswered.
    EXPECT_LE(stored, acknowledged + onSecond.m_unanswered);
    EXPECT_TRUE(ShowsWithin(*first, stored, 2s)) << "the front ends disagree: " << Nigeria(*first) << " vs " << stored;
}

TEST_F(PostgresFrontendTest, TheDatabaseGoingAwayGives503sThenServiceResumesWithExactTotals) {
    auto frontend = Frontend("only");
    Load load(*frontend, 4);
    std::this_thread::sleep_for(300ms);
    m_database->Stop();
    // Longer than the second for which standings may be old, so the answer read below has to be a
    // stale one.
    std::this_thread::sleep_for(1500ms);
    // Copied before the database returns, so that refusals during the restart cannot stand in for
    // refusals while it was down.
    uint64_t unavailableWhileDown = load.m_unavailable;
    EXPECT_EQ(HealthOf(*frontend), 503);
    Result cached = frontend->Client()->Get("/country/get/NG");
    ASSERT_TRUE(cached) << cached.ErrorText();
    EXPECT_EQ(cached->status, 200) << "standings are answered from the cache";
    EXPECT_TRUE(cached->headers.contains("age")) << "a stale answer says how old it is";

    m_database->Start();
    auto deadline = Clock::now() + 10s;
    while (HealthOf(*frontend) != 200 && Clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(HealthOf(*frontend), 200) << "the front end did not reconnect";
    // Taken once health is back at 200; the count must grow during the next 300 ms to show that
    // uploads are accepted again.
    uint64_t acknowledgedBefore = load.m_acknowledged;
    std::this_thread::sleep_for(300ms);
    load.Stop();
    EXPECT_GT(unavailableWhileDown, 0u) << "uploads while the database was down were not refused";
    EXPECT_GT(load.m_acknowledged.load(), acknowledgedBefore) << "uploads were not taken again";
    // An upload without an answer could have been stored or not. With none of those, the total can
    // be compared exactly.
    EXPECT_EQ(load.m_unanswered.load(), 0u);
    ASSERT_TRUE(frontend->IsRunning()) << frontend->Log();
    // Equality works both ways: a smaller total means an acknowledged point was lost, a larger one
    // that an upload answered with 503 was stored after all.
    EXPECT_TRUE(ShowsWithin(*frontend, load.m_acknowledged, 2s))
        << "stored " << Nigeria(*frontend) << ", acknowledged " << load.m_acknowledged;
}

}  // namespace
}  // namespace RankingTest
