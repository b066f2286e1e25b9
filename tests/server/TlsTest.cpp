// Only clients that trust the server's authority get an answer, and only over TLS.

#include "RankingServerTest.h"
#include "RawTls.h"

#include <curl/curl.h>

namespace RankingTest {
namespace {

using TlsTest = RankingServerTest;

TEST_F(TlsTest, AClientTrustingAnotherAuthorityRefusesTheServer) {
    auto client = MakeClient(m_server->Port(), OtherCertificates().ca);
    Result result = client->Get("/country/all");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), CURLE_PEER_FAILED_VERIFICATION) << result.ErrorText();
    EXPECT_EQ(GetJson("/healthz")["status"], "ok");
}

TEST_F(TlsTest, PlainHttpGetsNoAnswer) {
    std::string answer = ExchangePlain(m_server->Port(), "GET /country/all HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(answer.find("200"), std::string::npos) << answer;
    EXPECT_EQ(GetJson("/healthz")["status"], "ok");
}

}  // namespace
}  // namespace RankingTest
