// A client that comes back with the session of its last connection skips the full handshake.

#include "RankingServerTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace RankingTest {
namespace {

/// One TLS connection that asks for /healthz and reads the answer (TLS 1.3 tickets come after the
/// handshake, with the first data).
class Visit {
public:
    Visit(int port, SSL_CTX* context, SSL_SESSION* session) : m_ssl(SSL_new(context)) {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        timeval limit{4, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        if (connect(m_fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
            return;
        }
        SSL_set_fd(m_ssl, m_fd);
        SSL_set_tlsext_host_name(m_ssl, "localhost");
        if (session) {
            SSL_set_session(m_ssl, session);
        }
        std::string request = "GET /healthz HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
        char answer[4096];
        m_answered = SSL_connect(m_ssl) == 1 &&
                     SSL_write(m_ssl, request.data(), static_cast<int>(request.size())) > 0 &&
                     SSL_read(m_ssl, answer, sizeof answer) > 0;
    }
    // Without a close_notify OpenSSL marks the session as not resumable.
    ~Visit() {
        SSL_shutdown(m_ssl);
        SSL_free(m_ssl);
        close(m_fd);
    }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

    bool Answered() const { return m_answered; }
    bool Resumed() const { return SSL_session_reused(m_ssl) == 1; }

private:
    SSL* m_ssl;
    int m_fd = -1;
    bool m_answered = false;
};

// The session the server's last ticket makes, as OpenSSL hands it over when the ticket arrives.
SSL_SESSION* g_lastSession = nullptr;

int KeepSession(SSL*, SSL_SESSION* session) {
    SSL_SESSION_free(g_lastSession);
    g_lastSession = session;
    return 1;  // kept: OpenSSL must not free it
}

class SessionResumptionTest : public RankingServerTest, public ::testing::WithParamInterface<int> {};

TEST_P(SessionResumptionTest, ASecondConnectionResumesTheFirstOnesSession) {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_load_verify_locations(context, ServerCertificates().ca.c_str(), nullptr);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_min_proto_version(context, GetParam());
    SSL_CTX_set_max_proto_version(context, GetParam());
    SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
    SSL_CTX_sess_set_new_cb(context, KeepSession);
    {
        Visit first(m_server->Port(), context, nullptr);
        ASSERT_TRUE(first.Answered());
        EXPECT_FALSE(first.Resumed());
    }
    ASSERT_NE(g_lastSession, nullptr) << "the server issued no ticket";
    SSL_SESSION* session = std::exchange(g_lastSession, nullptr);
    for (int again = 0; again < 2; ++again) {
        Visit next(m_server->Port(), context, session);
        ASSERT_TRUE(next.Answered());
        EXPECT_TRUE(next.Resumed()) << "visit " << again + 2 << " did a full handshake";
        if (g_lastSession) {  // a TLS 1.3 ticket is for one use: the next visit takes the new one
            SSL_SESSION_free(std::exchange(session, std::exchange(g_lastSession, nullptr)));
        }
    }
    SSL_SESSION_free(session);
    SSL_CTX_free(context);
}

INSTANTIATE_TEST_SUITE_P(Versions, SessionResumptionTest, ::testing::Values(TLS1_2_VERSION, TLS1_3_VERSION),
                         [](const auto& test) { return test.param == TLS1_2_VERSION ? "Tls12" : "Tls13"; });

}  // namespace
}  // namespace RankingTest
