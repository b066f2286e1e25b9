// One address cannot add points faster than a player: a burst, then one upload per interval.

#include "RankingServerTest.h"

#include <thread>

namespace RankingTest {
namespace {

using namespace std::chrono_literals;

class FairUseTest : public RankingServerTest {
protected:
    void SetUp() override { Restart({"--put-burst", "3", "--put-interval", "500ms", "--trust-proxy", "127.0.0.2/32"}); }

    int PutFrom(HttpsClient& client, const std::map<std::string, std::string>& headers = {}) {
        Result result = client.Put("/score/save/DZ/1", R"({"code":"DZ","points":1})", "application/json", headers);
        if (!result) {
            ADD_FAILURE() << result.ErrorText();
            return 0;
        }
        if (result->status == 429) {
            EXPECT_TRUE(result->headers.contains("retry-after")) << "429 without Retry-After";
            EXPECT_EQ(nlohmann::json::parse(result->body, nullptr, false)["error"].is_string(), true) << result->body;
        }
        return result->status;
    }
};

TEST_F(FairUseTest, ABurstThenRefusalsUntilTheBucketRefills) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PutFrom(Client()), 200) << i;
    }
    Result refused = Client().Put("/score/save/DZ/1", R"({"code":"DZ","points":1})", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(refused->headers.at("retry-after"), "1");  // half a second, rounded up
    EXPECT_EQ(Totals()["DZ"], 3u) << "a refused upload counted";

    std::this_thread::sleep_for(550ms);
    EXPECT_EQ(PutFrom(Client()), 200);
    EXPECT_EQ(PutFrom(Client()), 429) << "one interval earns one upload";
    EXPECT_EQ(GetJson("/country/all").size(), 34u) << "reads are not limited";
}

TEST_F(FairUseTest, AnotherAddressHasItsOwnBucket) {
    for (int i = 0; i < 3; ++i) {
        PutFrom(Client());
    }
    ASSERT_EQ(PutFrom(Client()), 429);
    HttpsClient other(m_server->Port(), ServerCertificates().ca, "127.0.0.3");
    EXPECT_EQ(PutFrom(other), 200);
}

struct Forwarding {
    const char* name;
    const char* from;          ///< the peer: 127.0.0.2 is the trusted proxy
    const char* forwardedFor;  ///< X-Forwarded-For of the second client's uploads
    bool ownBucket;            ///< the second client's uploads are counted apart from the first's
};

void PrintTo(const Forwarding& row, std::ostream* out) { *out << row.name; }

class ForwardingTest : public FairUseTest, public ::testing::WithParamInterface<Forwarding> {};

// The first client, behind the proxy as 10.0.0.1, spends its burst; does the second get its own?
TEST_P(ForwardingTest, ForwardedForIsBelievedOnlyFromTrustedProxies) {
    HttpsClient proxy(m_server->Port(), ServerCertificates().ca, "127.0.0.2");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PutFrom(proxy, {{"X-Forwarded-For", "10.0.0.1"}}), 200);
    }
    ASSERT_EQ(PutFrom(proxy, {{"X-Forwarded-For", "10.0.0.1"}}), 429);
    HttpsClient second(m_server->Port(), ServerCertificates().ca, GetParam().from);
    EXPECT_EQ(PutFrom(second, {{"X-Forwarded-For", GetParam().forwardedFor}}), GetParam().ownBucket ? 200 : 429);
}

INSTANTIATE_TEST_SUITE_P(
    Proxies, ForwardingTest,
    ::testing::Values(Forwarding{"TrustedProxyAnotherClient", "127.0.0.2", "10.0.0.2", true},
                      Forwarding{"TrustedProxySameClient", "127.0.0.2", "10.0.0.1", false},
                      Forwarding{"ClientCannotHideBehindAForgedHop", "127.0.0.2", "10.0.0.9, 10.0.0.1", false},
                      Forwarding{"UnreadableHopCountsAsTheProxy", "127.0.0.2", "not-an-address", true},
                      // An untrusted peer is itself, whatever it claims, and 127.0.0.4 is fresh.
                      Forwarding{"UntrustedPeerIsItself", "127.0.0.4", "10.0.0.1", true}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace RankingTest
