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
    // The refusal comes from the client's own check of the certificate chain. The health request
    // below, made with the right authority, shows that the server was up and still answers.
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), CURLE_PEER_FAILED_VERIFICATION) << result.ErrorText();
    EXPECT_EQ(GetJson("/healthz")["status"], "ok");
}

TEST_F(TlsTest, PlainHttpGetsNoAnswer) {
    std::string answer = ExchangePlain(m_server->Port(), "GET /country/all HTTP/1.1\r\nHost: x\r\n\r\n");
    // Looks only for the absence of a success status, so both a closed connection and an error
    // reply pass.
    EXPECT_EQ(answer.find("200"), std::string::npos) << answer;
    EXPECT_EQ(GetJson("/healthz")["status"], "ok");
}

struct Suites {
    const char* name;
    const char* offered;  ///< the only TLS 1.2 suites the client offers
    bool accepted;
};

// GoogleTest finds this overload by argument type and prints the row's name instead of its raw
// bytes.
void PrintTo(const Suites& row, std::ostream* out) { *out << row.name; }

class Tls12SuitesTest : public RankingServerTest, public ::testing::WithParamInterface<Suites> {};

// TLS 1.2 with forward secrecy and an AEAD only (ECDHE with AES-GCM or ChaCha20-Poly1305).
TEST_P(Tls12SuitesTest, OnlyForwardSecretAeadSuitesAreAgreed) {
    RawConnection connection(m_server->Port());
    if (!GetParam().accepted) {
        // With no suite in common the handshake itself must fail, so no request is sent for these
        // rows.
        EXPECT_ANY_THROW(connection.Handshake(ServerCertificates().ca, GetParam().offered));
        return;
    }
    connection.Handshake(ServerCertificates().ca, GetParam().offered);
    // Makes sure the listed suite was really put to use: a TLS 1.3 session would ignore the TLS
    // 1.2 list and pass for the wrong reason.
    EXPECT_EQ(connection.Protocol(), "TLSv1.2");
    ASSERT_TRUE(connection.Write("GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    EXPECT_EQ(StatusOf(connection.ReadUntilClosed()), 200);
}

// All rows use ECDHE with ECDSA, so only the cipher differs between accepted and refused. The CCM
// and ARIA rows are AEADs with forward secrecy too, yet are refused: the server's list is narrower
// than that property. The row name becomes part of the test name, so it must be unique and without
// spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Offers, Tls12SuitesTest,
    ::testing::Values(Suites{"Aes128Gcm", "ECDHE-ECDSA-AES128-GCM-SHA256", true},
                      Suites{"Aes256Gcm", "ECDHE-ECDSA-AES256-GCM-SHA384", true},
                      Suites{"ChaCha20Poly1305", "ECDHE-ECDSA-CHACHA20-POLY1305", true},
                      Suites{"CbcWithSha1", "ECDHE-ECDSA-AES128-SHA:ECDHE-ECDSA-AES256-SHA", false},
                      Suites{"CbcWithSha2", "ECDHE-ECDSA-AES128-SHA256:ECDHE-ECDSA-AES256-SHA384", false},
                      Suites{"Ccm", "ECDHE-ECDSA-AES128-CCM:ECDHE-ECDSA-AES256-CCM", false},
                      Suites{"AriaGcm", "ECDHE-ECDSA-ARIA128-GCM-SHA256", false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TlsTest, ADefaultClientGetsTls13) {
    RawConnection connection(m_server->Port());
    // Without a suite list the client is free to agree on the newer protocol.
    connection.Handshake(ServerCertificates().ca);
    EXPECT_EQ(connection.Protocol(), "TLSv1.3");
}

}  // namespace
}  // namespace RankingTest
