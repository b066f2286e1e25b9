// Only clients that trust the server's authority get an answer, and only over TLS.

#include "RankingServerTest.h"

namespace RankingTest {
namespace {

using TlsTest = RankingServerTest;

TEST_F(TlsTest, AClientTrustingAnotherAuthorityRefusesTheServer) {
    auto client = MakeClient(m_server->Port(), OtherCertificates().ca);
    httplib::Result result = client->Get("/country/all");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), httplib::Error::SSLServerVerification);
    EXPECT_EQ(GetJson("/healthz")["status"], "ok");
}

TEST_F(TlsTest, PlainHttpGetsNoAnswer) {
    httplib::Client plain("127.0.0.1", m_server->Port());
    plain.set_read_timeout(3);
    httplib::Result result = plain.Get("/country/all");
    EXPECT_FALSE(result && result->status == 200);
    EXPECT_EQ(GetJson("/healthz")["status"], "ok");
}

} // namespace
} // namespace RankingTest
