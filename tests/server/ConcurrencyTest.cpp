// Concurrent uploads: no update lost, each one applied on its own.

#include "RankingServerTest.h"

#include <algorithm>
#include <mutex>
#include <numeric>
#include <thread>

namespace RankingTest {
namespace {

// Sends uploads from sixteen threads at once and compares what the server answered with what it
// stored. Each thread opens its own connection, records only uploads answered with 200, and is
// joined before the results are read. One test puts all the load on a single total, the other
// spreads it over several countries.
constexpr int CLIENTS = 16;
constexpr int PUTS_PER_CLIENT = 20;

using ConcurrencyTest = RankingServerTest;

TEST_F(ConcurrencyTest, EachConcurrentPutSeesItsOwnUpdate) {
    std::mutex mutex;
    std::vector<uint64_t> answered;
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&] {
            auto client = m_server->Client();
            for (int i = 0; i < PUTS_PER_CLIENT; ++i) {
                Result result = PutScore(*client, "DZ", 1);
                if (result && result->status == 200) {
                    // The vector is shared by all the threads, so appending needs the lock; the
                    // upload itself stays outside it, or the requests would run one after another.
                    std::lock_guard lock(mutex);
                    answered.push_back(nlohmann::json::parse(result->body)["points"]);
                }
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    // Atomic additions of 1 answer every total from 1 to N exactly once.
    std::vector<uint64_t> expected(CLIENTS * PUTS_PER_CLIENT);
    std::iota(expected.begin(), expected.end(), 1);
    // Answers arrive in any order, so they are sorted before being compared with 1 to 320. A lost
    // update would show as a repeated total, a refused upload as a missing one.
    std::sort(answered.begin(), answered.end());
    EXPECT_EQ(answered, expected);
    EXPECT_EQ(Totals()["DZ"], expected.size());
}

TEST_F(ConcurrencyTest, ConcurrentPutsToManyCountriesSumCorrectly) {
    const std::vector<std::string> codes{"DZ", "NG", "GA", "GB", "ZA", "CV"};
    std::vector<std::map<std::string, uint64_t>> sent(CLIENTS);
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&, c] {
            auto client = m_server->Client();
            for (int i = 0; i < PUTS_PER_CLIENT; ++i) {
                // Each client starts at another country and moves on by one each time. Client 2 in
                // round 5 gets index 7 % 6 = 1, "NG".
                const std::string& code = codes[static_cast<std::size_t>(c + i) % codes.size()];
                // Varied amounts between 1 and TEST_MAX_POINTS, so points credited to the wrong
                // country are unlikely to cancel out.
                uint64_t points = static_cast<uint64_t>(1 + (c * 7 + i * 13) % TEST_MAX_POINTS);
                Result result = PutScore(*client, code, points);
                if (result && result->status == 200) {
                    // No lock here: each thread writes only to the map at its own index, and the
                    // outer vector never changes size.
                    sent[static_cast<std::size_t>(c)][code] += points;
                }
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    std::map<std::string, uint64_t> expected;
    for (const auto& perClient : sent) {
        for (const auto& [code, points] : perClient) {
            expected[code] += points;
        }
    }
    std::map<std::string, uint64_t> totals = Totals();
    uint64_t acknowledged = 0;
    for (const std::string& code : codes) {
        EXPECT_EQ(totals[code], expected[code]) << code;
        // Counts the countries that accepted something. Without it, a server refusing everything
        // would pass with zero equal to zero.
        acknowledged += expected[code] > 0;
    }
    EXPECT_EQ(acknowledged, codes.size()) << "some uploads were refused";
}

}  // namespace
}  // namespace RankingTest
