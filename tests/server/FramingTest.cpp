// A body's length must be read one way only: a request framed any other way is refused and the
// connection closed, so bytes behind it are never read as a request of their own.

#include "RankingServerTest.h"
#include "RawTls.h"

namespace RankingTest {
namespace {

// Each row's head is sent with a complete second PUT right behind it on the same TLS connection.
// The server must answer once, with 400 and an error body, and the second PUT's points must not
// reach the totals. The rows cover codings other than one plain chunked, a coding next to a
// Content-Length in either order, and chunked in HTTP/1.0. The last test sends a well-formed
// chunked upload, so a server that refused chunked bodies altogether would fail too.
struct Framing {
    const char* name;
    std::string head;  ///< request line and framing fields, without the blank line
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its bytes.
void PrintTo(const Framing& row, std::ostream* out) { *out << row.name; }

// Ends after the Host field, without a blank line, so that a row can append its own framing
// fields.
constexpr const char* PUT_LINE = "PUT /score/save/DZ/5 HTTP/1.1\r\nHost: 127.0.0.1\r\n";

const Framing FRAMINGS[] = {
    {"Gzip", std::string(PUT_LINE) + "Transfer-Encoding: gzip\r\n"},
    {"Identity", std::string(PUT_LINE) + "Transfer-Encoding: identity\r\n"},
    {"ChunkedThenGzip", std::string(PUT_LINE) + "Transfer-Encoding: chunked, gzip\r\n"},
    {"GzipThenChunked", std::string(PUT_LINE) + "Transfer-Encoding: gzip, chunked\r\n"},
    {"GzipFieldThenChunkedField", std::string(PUT_LINE) + "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n"},
    {"ChunkedTwice", std::string(PUT_LINE) + "Transfer-Encoding: chunked, chunked\r\n"},
    {"Empty", std::string(PUT_LINE) + "Transfer-Encoding: \r\n"},
    {"ChunkedWithContentLength", std::string(PUT_LINE) + "Transfer-Encoding: chunked\r\nContent-Length: 0\r\n"},
    {"ContentLengthWithChunked", std::string(PUT_LINE) + "Content-Length: 0\r\nTransfer-Encoding: chunked\r\n"},
    {"GzipWithContentLength", std::string(PUT_LINE) + "Transfer-Encoding: gzip\r\nContent-Length: 0\r\n"},
    {"ChunkedInHttp10", "PUT /score/save/DZ/5 HTTP/1.0\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n"},
};

class FramingTest : public RankingServerTest, public ::testing::WithParamInterface<Framing> {};

TEST_P(FramingTest, IsRefusedAndNothingBehindItIsRead) {
    // The body is exactly 24 bytes, so this would be a valid upload of 7 points if the server ever
    // read it as a request.
    const std::string hidden =
        "PUT /score/save/DZ/7 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: 24\r\n\r\n"
        R"({"code":"DZ","points":7})";
    std::string answer = ExchangeRaw(m_server->Port(), ServerCertificates().ca, GetParam().head + "\r\n" + hidden);
    EXPECT_EQ(StatusOf(answer), 400) << answer.substr(0, 200);
    // The search starts at 1 to step over the status line of the first answer.
    EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << "a second answer:\n" << answer;
    EXPECT_NE(answer.find("\"error\""), std::string::npos) << answer;
    EXPECT_EQ(Totals()["DZ"], 0u) << "the request behind the refused one counted";
}

INSTANTIATE_TEST_SUITE_P(Raw, FramingTest, ::testing::ValuesIn(FRAMINGS),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RankingServerTest, AChunkedUploadCounts) {
    const std::string body = R"({"code":"DZ","points":5})";
    // Chunk sizes are hexadecimal: 10 is 16 bytes, then 8 more make the 24 of the body. Coding
    // names ignore case, hence the capital C.
    std::string answer =
        ExchangeRaw(m_server->Port(), ServerCertificates().ca,
                    std::string(PUT_LINE) + "Connection: close\r\nTransfer-Encoding: Chunked\r\n\r\n" + "10\r\n" +
                        body.substr(0, 16) + "\r\n8\r\n" + body.substr(16) + "\r\n0\r\n\r\n");
    EXPECT_EQ(StatusOf(answer), 200) << answer;
    EXPECT_EQ(Totals()["DZ"], 5u);
}

}  // namespace
}  // namespace RankingTest
