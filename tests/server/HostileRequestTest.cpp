// Requests no game sends: each is refused (4xx) or the connection is closed, and the server
// goes on serving with every total unchanged.

#include "RankingServerTest.h"
#include "RawTls.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

namespace RankingTest {
namespace {

using namespace std::string_literals;

// One table row. The request holds the exact bytes to send, in a std::string so that it can carry
// a NUL.
struct Hostile {
    const char* name;
    std::string request;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name, not the bytes of a
// request that may be 2 MB long.
void PrintTo(const Hostile& row, std::ostream* out) { *out << row.name; }

// Content-Length is counted from the body, so the framing is right and only the given head or body
// is odd. Connection: close asks the server to hang up after answering, which is what ends the
// read in ExchangeRaw.
std::string Request(const std::string& head, const std::string& body = "") {
    return head + "\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

// Rows that need wrong or unusual framing spell out their headers instead of calling Request:
// TruncatedBody promises 100 bytes and sends 12. In NulInBody the s suffix keeps the bytes after
// the NUL, where a plain literal would end.
const Hostile HOSTILE[] = {
    {"WrongMethodOnStandings", Request("DELETE /country/all HTTP/1.1")},
    {"PostInsteadOfPut", Request("POST /score/save/DZ/5 HTTP/1.1", R"({"code":"DZ","points":5})")},
    {"GetOnScoreRoute", Request("GET /score/save/DZ/5 HTTP/1.1")},
    {"UnknownMethod", Request("BREW /country/all HTTP/1.1")},
    {"UnknownRoute", Request("GET /admin HTTP/1.1")},
    {"PathOf10KB", Request("GET /country/get/" + std::string(10 * 1024, 'A') + " HTTP/1.1")},
    {"ScorePathOf10KB", Request("PUT /score/save/DZ/" + std::string(10 * 1024, '9') + " HTTP/1.1", "{}")},
    {"BodyOf2MB", Request("PUT /score/save/DZ/5 HTTP/1.1", std::string(2 * 1024 * 1024, '{'))},
    {"ChunkedBodyOf2MB",
     "PUT /score/save/DZ/5 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
     "Transfer-Encoding: chunked\r\n\r\n" +
         [] {
             // Each chunk is hex 1000, or 4096 bytes, so 512 of them make 2 MB. No length is
             // announced, so the size only shows as the chunks arrive.
             std::string chunks;
             for (int i = 0; i < 512; ++i) {
                 chunks += "1000\r\n" + std::string(4096, 'x') + "\r\n";
             }
             return chunks + "0\r\n\r\n";
         }()},
    {"ContentLengthBeyond64Bits",
     "PUT /score/save/DZ/5 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
     "Content-Length: 99999999999999999999999\r\n\r\n{}"},
    {"TruncatedBody",
     "PUT /score/save/DZ/5 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
     "Content-Length: 100\r\n\r\n{\"code\":\"DZ\""},
    {"HeaderOf20KB", "GET /country/all HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + std::string(20 * 1024, 'p') +
                         "\r\nConnection: close\r\n\r\n"},
    {"NonUtf8Path", Request("GET /country/get/\xff\xfe HTTP/1.1")},
    {"NonUtf8ScorePath", Request("PUT /score/save/\xc3\x28/5 HTTP/1.1", R"({"code":"DZ","points":5})")},
    {"NonUtf8Body", Request("PUT /score/save/DZ/5 HTTP/1.1", "{\"code\":\"DZ\xff\",\"points\":5}")},
    {"NulInBody", Request("PUT /score/save/DZ/5 HTTP/1.1", "{\"code\":\"DZ\0\",\"points\":5}"s)},
    {"GarbageRequestLine", "\x16\x03\x01 not http at all\r\n\r\n"},
};

// The fixture starts a server for each row, so one row cannot affect the totals seen by the next.
class HostileRequestTest : public RankingServerTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileRequestTest, IsRefusedOrClosedAndTheServerGoesOn) {
    std::string answer = ExchangeRaw(m_server->Port(), ServerCertificates().ca, GetParam().request);
    // An empty answer means the connection ended without a reply, which is allowed. Bytes that are
    // not an HTTP/1.1 answer give status 0 and fail the first check.
    if (!answer.empty()) {
        int status = StatusOf(answer);
        EXPECT_GE(status, 400) << answer.substr(0, 200);
        EXPECT_LT(status, 500) << answer.substr(0, 200);
    }
    // Checked before the next request, so that a crash is reported with the server's log and not
    // as a failed connection.
    ASSERT_TRUE(m_server->IsRunning()) << m_server->Log();
    EXPECT_EQ(GetJson("/healthz")["status"], "ok");
    // No valid score was sent to this server, so a single point anywhere means a refused request
    // was counted.
    for (const auto& [code, points] : Totals()) {
        EXPECT_EQ(points, 0u) << code;
    }
}

INSTANTIATE_TEST_SUITE_P(Raw, HostileRequestTest, ::testing::ValuesIn(HOSTILE),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RankingServerTest, AStalledClientIsDroppedWhileOthersAreServed) {
    int stalled = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(m_server->Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(stalled, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(send(stalled, "\x16\x03", 2, 0), 2);  // the start of a TLS hello, then nothing

    // The stalled socket is still open here, so this answer shows that it does not hold up other
    // clients.
    EXPECT_EQ(GetJson("/healthz")["status"], "ok");

    // Waiting longer than the server's limit makes the outcome clear: EAGAIN means 5 s passed with
    // the connection still open, while 0 or another error, such as a reset, means it was dropped.
    timeval limit{5, 0};  // the server's own limit is 1 s
    setsockopt(stalled, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char byte;
    ssize_t received = recv(stalled, &byte, 1, 0);
    // Saved at once, because close may overwrite errno.
    int error = errno;
    close(stalled);
    EXPECT_TRUE(received == 0 || (received < 0 && error != EAGAIN)) << "the server kept a stalled client";
}

}  // namespace
}  // namespace RankingTest
