// Front ends sharing one PostgreSQL: a crash of one, and the database going away, hanging or
// losing an answer under load.

#include "PostgresServer.h"
#include "RankingServerTest.h"
#include "TcpProxy.h"

#include <atomic>
#include <thread>

namespace RankingTest {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// Clients PUTting 1 point to Nigeria, each on its own connection, until stopped.
class Load {
public:
    Load(const ServerProcess& server, int clients) {
        for (int i = 0; i < clients; ++i) {
            // Each client is created on the constructing thread and then belongs to its own
            // thread, so no two threads share a connection.
            m_clients.emplace_back([this, client = server.Client()] {
                while (!m_stop) {
                    // Counted before the upload is sent. Afterwards exactly one of the other
                    // counters grows, unless the status is neither 200 nor 503.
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
    ~Load() { Stop(); }

    // Each thread finishes the upload it is in, so the counters are final once this returns. A
    // second call, as from the destructor, finds nothing left to join.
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
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_clients;
};

class PostgresFrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests can rely on
        // m_database.
        if (std::optional<std::string> why = PostgresServer::Unavailable()) {
            GTEST_SKIP() << *why;
        }
        m_database = std::make_unique<PostgresServer>();
    }

    std::unique_ptr<ServerProcess> Frontend(const std::string& name, std::vector<std::string> extra = {}) {
        // The store goes in front, and the options of the test follow it.
        extra.insert(extra.begin(), {"--store", m_database->Url()});
        return std::make_unique<ServerProcess>(m_dir.Path() / name, extra);
    }

    // A front end that reaches the database through a proxy.
    std::unique_ptr<ServerProcess> ProxiedFrontend(const TcpProxy& proxy, std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(),
                     {"--store", "postgresql://pelotrix@127.0.0.1:" + std::to_string(proxy.Port()) + "/postgres"});
        return std::make_unique<ServerProcess>(m_dir.Path() / "proxied", extra);
    }

    static uint64_t Nigeria(const ServerProcess& server) {
        Result all = server.Client()->Get("/country/all");
        if (!all || all->status != 200) {
            // No real total reaches this value, so a failed read never equals an expected total
            // and callers that wait simply try again.
            return UINT64_MAX;
        }
        for (const nlohmann::json& record : nlohmann::json::parse(all->body)) {
            if (record["code"] == "NG") {
                return record["points"];
            }
        }
        return UINT64_MAX;
    }

    static bool HealthyWithin(const ServerProcess& server, std::chrono::milliseconds limit) {
        auto deadline = Clock::now() + limit;
        while (HealthOf(server) != 200 && Clock::now() < deadline) {
            std::this_thread::sleep_for(100ms);
        }
        // Asked once more after the loop, so the result tells the state now and not the one seen
        // before the last pause.
        return HealthOf(server) == 200;
    }

    static int HealthOf(const ServerProcess& server) {
        Result health = server.Client()->Get("/healthz");
        // 0 stands for no answer at all, which differs from every HTTP status.
        return health ? health->status : 0;
    }

    // Standings may be a second old: waits until the front end shows the total.
    static bool ShowsWithin(const ServerProcess& server, uint64_t total, std::chrono::milliseconds limit) {
        auto deadline = Clock::now() + limit;
        while (Nigeria(server) != total && Clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
        }
        return Nigeria(server) == total;
    }

    TempDir m_dir;
    std::unique_ptr<PostgresServer> m_database;
};

// The parameter is the number of front ends that share the database.
class FrontendCrashTest : public PostgresFrontendTest, public ::testing::WithParamInterface<int> {};

TEST_P(FrontendCrashTest, AKilledFrontEndLosesNoAcknowledgedPointAndTheOthersAgree) {
    std::vector<std::unique_ptr<ServerProcess>> frontends;
    std::vector<std::unique_ptr<Load>> loads;
    for (int i = 0; i < GetParam(); ++i) {
        frontends.push_back(Frontend("frontend" + std::to_string(i)));
        loads.push_back(std::make_unique<Load>(*frontends.back(), 4));
    }
    std::this_thread::sleep_for(400ms);
    // Only the last front end dies. Its clients keep trying and count their failures as
    // unanswered.
    frontends.back()->Kill();
    std::this_thread::sleep_for(400ms);
    uint64_t acknowledged = 0;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        // Stopping first makes the counters below final.
        loads[i]->Stop();
        ASSERT_GT(loads[i]->m_acknowledged.load(), 0u) << "front end " << i;
        acknowledged += loads[i]->m_acknowledged;
        // The killed front end is left out: its clients are bound to see failures, while the
        // others must not see one.
        if (i + 1 < loads.size()) {
            EXPECT_EQ(loads[i]->m_unavailable + loads[i]->m_unanswered, 0u) << "front end " << i;
        }
    }

    // The replacement starts in a new directory, so the total it shows can only come from the
    // database.
    frontends.back() = Frontend("restarted");
    uint64_t stored = Nigeria(*frontends.back());
    // Every upload answered with 200 must have been stored before the answer went out.
    EXPECT_GE(stored, acknowledged);
    // Only the uploads in flight when it died may have been committed unanswered.
    EXPECT_LE(stored, acknowledged + loads.back()->m_unanswered);
    for (std::size_t i = 0; i + 1 < frontends.size(); ++i) {
        EXPECT_TRUE(ShowsWithin(*frontends[i], stored, 2s))
            << "front end " << i << " shows " << Nigeria(*frontends[i]) << ", stored " << stored;
    }
}

INSTANTIATE_TEST_SUITE_P(FrontEnds, FrontendCrashTest, ::testing::Values(2, 3),
                         [](const auto& test) { return std::to_string(test.param) + "FrontEnds"; });

TEST_F(PostgresFrontendTest, AnUploadWhoseAnswerWasLostIsAnsweredByWhatIsStored) {
    TcpProxy proxy(m_database->Socket());
    auto frontend = ProxiedFrontend(proxy);
    Load load(*frontend, 4);
    for (int lost = 1; lost <= 3; ++lost) {
        std::this_thread::sleep_for(200ms);
        proxy.LoseAnswerTo("SET points");  // the statement that adds a batch
        auto deadline = Clock::now() + 5s;
        // Waits until the proxy has really swallowed an answer, so that the three rounds are three
        // separate losses and not one request made three times.
        while (proxy.Lost() < lost && Clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_EQ(proxy.Lost(), lost) << "no answer to a batch was lost";
    }
    std::this_thread::sleep_for(200ms);
    load.Stop();
    // The batch was committed although its answer was lost, so the front end has to find that out
    // and answer 200 rather than 503.
    EXPECT_EQ(load.m_unavailable + load.m_unanswered, 0u) << "stored points were answered as not stored";
    // The totals must be equal: a batch sent again after a lost answer would show up as more
    // points than were acknowledged.
    EXPECT_TRUE(ShowsWithin(*frontend, load.m_acknowledged, 2s))
        << "stored " << Nigeria(*frontend) << ", acknowledged " << load.m_acknowledged;
    EXPECT_NE(frontend->Log().find("was stored"), std::string::npos) << frontend->Log();
}

TEST_F(PostgresFrontendTest, AHungDatabaseGets503sWithinTheDeadlineAndCountsOnlyWhatWasAcknowledged) {
    auto frontend = Frontend("only", {"--request-deadline", "2s"});
    Load load(*frontend, 4);
    std::this_thread::sleep_for(300ms);
    m_database->Pause();
    // Longer than the 2 s request deadline, so the uploads caught by the pause run into it while
    // the database still hangs.
    std::this_thread::sleep_for(3500ms);
    // Copied before the database resumes, so that these numbers describe only the time up to then.
    uint64_t unavailable = load.m_unavailable, unanswered = load.m_unanswered;
    int health = HealthOf(*frontend);
    m_database->Resume();
    EXPECT_GT(unavailable, 0u) << "uploads waited on the hung database";
    EXPECT_EQ(unanswered, 0u) << "uploads were not answered within the client's 5 s";
    EXPECT_EQ(health, 503);

    EXPECT_TRUE(HealthyWithin(*frontend, 15s)) << frontend->Log();
    // Taken once the front end is healthy again, so any growth from here on is new uploads being
    // stored.
    uint64_t acknowledgedBefore = load.m_acknowledged;
    std::this_thread::sleep_for(300ms);
    load.Stop();
    EXPECT_GT(load.m_acknowledged.load(), acknowledgedBefore) << "uploads were not taken again";
    // A batch under way when the database stopped was answered 503: it must not count.
    EXPECT_TRUE(ShowsWithin(*frontend, load.m_acknowledged, 2s))
        << "stored " << Nigeria(*frontend) << ", acknowledged " << load.m_acknowledged;
}

TEST_F(PostgresFrontendTest, AnUnreachableDatabaseIsTriedAgainAfterGrowingPauses) {
    TcpProxy proxy(m_database->Socket());
    auto frontend = ProxiedFrontend(proxy);
    Load load(*frontend, 4);
    std::this_thread::sleep_for(200ms);
    proxy.Refuse(true);
    // Read after refusing has begun, so the difference counts only the attempts made during the 3
    // s.
    int before = proxy.Accepted();
    std::this_thread::sleep_for(3s);
    int attempts = proxy.Accepted() - before;
    proxy.Refuse(false);
    // Two connections (writer and standings), each at 0, 0.1, 0.3, 0.7, 1.5 and 3.1 s at most.
    EXPECT_LE(attempts, 14) << "reconnection does not back off";
    EXPECT_GT(load.m_unavailable.load(), 0u);
    // Clients must get a 503 while the database cannot be reached, not a dropped connection.
    EXPECT_EQ(load.m_unanswered.load(), 0u);

    EXPECT_TRUE(HealthyWithin(*frontend, 15s)) << frontend->Log();
    uint64_t acknowledgedBefore = load.m_acknowledged;
    std::this_thread::sleep_for(300ms);
    load.Stop();
    EXPECT_GT(load.m_acknowledged.load(), acknowledgedBefore) << "uploads were not taken again";
}

TEST_F(PostgresFrontendTest, TheDatabaseGoingAwayGives503sThenServiceResumesWithExactTotals) {
    auto frontend = Frontend("only");
    Load load(*frontend, 4);
    std::this_thread::sleep_for(300ms);
    m_database->Stop();
    std::this_thread::sleep_for(1500ms);
    // Read before the restart, so the 503s counted here belong to the outage.
    uint64_t unavailableWhileDown = load.m_unavailable;
    EXPECT_EQ(HealthOf(*frontend), 503);
    // Reads differ from uploads here: they need no database as long as the front end still holds
    // earlier standings.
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
    uint64_t acknowledgedBefore = load.m_acknowledged;
    std::this_thread::sleep_for(300ms);
    load.Stop();
    EXPECT_GT(unavailableWhileDown, 0u) << "uploads while the database was down were not refused";
    EXPECT_GT(load.m_acknowledged.load(), acknowledgedBefore) << "uploads were not taken again";
    EXPECT_EQ(load.m_unanswered.load(), 0u);
    ASSERT_TRUE(frontend->IsRunning()) << frontend->Log();
    // Equality checks both directions: no acknowledged point was lost in the outage, and no upload
    // answered with 503 was counted after all.
    EXPECT_TRUE(ShowsWithin(*frontend, load.m_acknowledged, 2s))
        << "stored " << Nigeria(*frontend) << ", acknowledged " << load.m_acknowledged;
}

}  // namespace
}  // namespace RankingTest
