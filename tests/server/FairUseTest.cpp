// One client network cannot add points faster than its players score: a burst, then a refill.

#include "RankingServerTest.h"
#include "RawTls.h"

namespace RankingTest {
namespace {

// An upload exactly as the game sends it, from `from` over its own connection, with extra header lines.
int PutFrom(int port, const std::string& from, uint32_t points, const std::string& headerLines = "") {
    std::string body = nlohmann::json{{"code", "DZ"}, {"points", points}}.dump();
    RawConnection connection(port, from);
    connection.Handshake(ServerCertificates().ca);
    connection.Write("PUT /score/save/DZ/" + std::to_string(points) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headerLines +
                     "Connection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    std::string answer = connection.ReadUntilClosed();
    if (StatusOf(answer) >= 400) {
        std::string error = answer.substr(answer.find("\r\n\r\n") + 4);
        EXPECT_TRUE(nlohmann::json::parse(error, nullptr, false)["error"].is_string()) << answer;
    }
    return StatusOf(answer);
}

using FairUseTest = RankingServerTest;

// Sixty players behind one carrier's address, a round of 300 points each, one after the other.
TEST_F(FairUseTest, PlayersSharingAnAddressKeepTheirRounds) {
    Restart({"--points-burst", "20000", "--points-per-second", "10", "--max-points", "10000"});
    for (int player = 0; player < 60; ++player) {
        ASSERT_EQ(PutScore(Client(), "DZ", 300)->status, 200) << "player " << player;
    }
    EXPECT_EQ(Totals()["DZ"], 18000u);

    Result refused = PutScore(Client(), "DZ", 5000);
    ASSERT_TRUE(refused) << refused.ErrorText();
    EXPECT_EQ(refused->status, 429) << "5000 points out of a budget of about 2000";
    int retryAfter = std::stoi(refused->headers.at("retry-after"));
    EXPECT_GE(retryAfter, 250) << "3000 points missing at 10 a second";
    EXPECT_LE(retryAfter, 300);
    EXPECT_EQ(PutScore(Client(), "DZ", 1900)->status, 200) << "what is left is still there";
    EXPECT_EQ(Totals()["DZ"], 19900u) << "a refused upload counted";
    EXPECT_EQ(GetJson("/country/all").size(), 34u) << "reads are not limited";
}

struct Forwarding {
    const char* name;
    const char* from;         ///< the second client's peer address: 127.0.0.2 is the trusted proxy
    const char* spender;      ///< X-Forwarded-For of the client that spends its whole budget first
    std::string headerLines;  ///< what the second client's upload carries
    int status;               ///< 200: a budget of its own, 429: the spender's, 400: refused
};

void PrintTo(const Forwarding& row, std::ostream* out) { *out << row.name; }

constexpr const char* PROXY = "127.0.0.2";

const Forwarding FORWARDINGS[] = {
    {"AnotherClient", PROXY, "10.0.0.1", "X-Forwarded-For: 10.0.0.2\r\n", 200},
    {"SameClient", PROXY, "10.0.0.1", "X-Forwarded-For: 10.0.0.1\r\n", 429},
    {"ForgedHopInTheProxysField", PROXY, "10.0.0.1", "X-Forwarded-For: 10.0.0.9, 10.0.0.1\r\n", 429},
    {"ForgedFieldBeforeTheProxys", PROXY, "10.0.0.1", "X-Forwarded-For: 10.0.0.9\r\nX-Forwarded-For: 10.0.0.1\r\n",
     429},
    {"BehindTwoProxies", PROXY, "10.0.0.1", "X-Forwarded-For: 10.0.0.1, 127.0.0.2\r\n", 429},
    {"UnreadableHop", PROXY, "10.0.0.1", "X-Forwarded-For: not-an-address\r\n", 400},
    {"UnreadableHopBehindTheProxysOne", PROXY, "10.0.0.1", "X-Forwarded-For: 10.0.0.1, x\r\n", 400},
    {"UnreadableHopLeftOfTheClientIsNotRead", PROXY, "10.0.0.1", "X-Forwarded-For: garbage, 10.0.0.2\r\n", 200},
    {"SameIpv6Network", PROXY, "2001:db8::1", "X-Forwarded-For: 2001:db8::2:3\r\n", 429},
    {"AnotherIpv6Network", PROXY, "2001:db8::1", "X-Forwarded-For: 2001:db8:0:1::1\r\n", 200},
    // An untrusted peer is itself, whatever it claims, and 127.0.0.4 has spent nothing.
    {"UntrustedPeerIsItself", "127.0.0.4", "10.0.0.1", "X-Forwarded-For: 10.0.0.1\r\n", 200},
};

class ForwardingTest : public RankingServerTest, public ::testing::WithParamInterface<Forwarding> {
protected:
    void SetUp() override {
        Restart({"--points-burst", "1000", "--points-per-second", "1", "--trust-proxy", std::string(PROXY) + "/32"});
    }
};

TEST_P(ForwardingTest, TheClientIsTheRightmostHopNotATrustedProxy) {
    int port = m_server->Port();
    ASSERT_EQ(PutFrom(port, PROXY, 1000, "X-Forwarded-For: " + std::string(GetParam().spender) + "\r\n"), 200);
    EXPECT_EQ(PutFrom(port, GetParam().from, 500, GetParam().headerLines), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Proxies, ForwardingTest, ::testing::ValuesIn(FORWARDINGS),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace RankingTest
