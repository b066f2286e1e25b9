// The front end under clients that try to hold it: trickling, oversized, pipelined, too many.

#include "RankingServerTest.h"
#include "RawTls.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

namespace RankingTest {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Another loopback address: another client as far as the server's per-address limits go.
constexpr const char* OTHER_CLIENT = "127.0.0.2";

// Peak resident memory of a process, in bytes.
uint64_t PeakMemory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // VmHWM is the high-water mark of resident memory. The kernel gives it in kB, and stoull
        // skips the padding before the number and stops at the unit.
        if (line.starts_with("VmHWM:")) {
            return std::stoull(line.substr(6)) * 1024;
        }
    }
    // Reached when the process has no status file any more or the field is absent.
    return 0;
}

// Only the last request of a pipeline asks for the connection to be closed. An earlier one that
// did so would end the exchange before the rest were answered.
std::string PutRequest(const std::string& code, int points, bool last) {
    std::string body = R"({"code":")" + code + R"(","points":)" + std::to_string(points) + "}";
    return "PUT /score/save/" + code + "/" + std::to_string(points) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           (last ? "Connection: close\r\n" : "") + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

class FrontendLimitsTest : public RankingServerTest {
protected:
    void SetUp() override {}  // each test starts the server with its own limits
};

TEST_F(FrontendLimitsTest, TricklingClientsDoNotDelayOthersAndAreClosedAtTheirDeadline) {
    constexpr int PER_KIND = 250;
    // Two connections for each of 250 rounds make 500 from one address, so both limits are raised
    // well above that; otherwise the limits and not the deadline would close them.
    Restart({"--max-connections-per-address", "1000", "--max-connections", "2000"});
    uint64_t before = PeakMemory(m_server->Pid());
    std::vector<std::unique_ptr<RawConnection>> trickling;
    for (int i = 0; i < PER_KIND; ++i) {
        // Connections without TLS get even indexes and those with a finished handshake odd ones.
        // The thread below picks the bytes to send by that parity.
        trickling.push_back(std::make_unique<RawConnection>(m_server->Port()));  // before TLS
        auto handshaken = std::make_unique<RawConnection>(m_server->Port());
        handshaken->Handshake(ServerCertificates().ca);
        trickling.push_back(std::move(handshaken));
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        const std::string hello = "\x16\x03\x01\x02\x00\x01";
        // No blank line ends this header, and repeating the text never produces one, so the
        // request stays incomplete however long the thread goes on.
        const std::string request = "GET /country/all HTTP/1.1\r\nHost: x\r\n";
        for (std::size_t step = 0; !done; ++step) {
            for (std::size_t i = 0; i < trickling.size(); ++i) {
                const std::string& bytes = i % 2 == 0 ? hello : request;
                // One byte for each connection per step, about every 100 ms, so every connection
                // keeps showing activity without ever finishing anything.
                trickling[i]->Write(std::string(1, bytes[step % bytes.size()]));
            }
            std::this_thread::sleep_for(100ms);
        }
    });

    HttpsClient other(m_server->Port(), ServerCertificates().ca, OTHER_CLIENT);
    std::vector<double> latencies;
    for (int probe = 0; probe < 10; ++probe) {
        auto start = Clock::now();
        Result health = other.Get("/healthz");
        Result put = PutScore(other, "ZA", 1);
        // The time covers a GET and a PUT, so half of it is the average of one request.
        latencies.push_back(Milliseconds(Clock::now() - start) / 2);
        ASSERT_TRUE(health && put) << health.ErrorText() << put.ErrorText();
        EXPECT_EQ(health->status, 200);
        EXPECT_EQ(put->status, 200);
    }
    std::sort(latencies.begin(), latencies.end());
    // With ten sorted samples this is index 5, the upper of the two middle values.
    EXPECT_LT(latencies[latencies.size() / 2], 100.0) << "median of a probe's request";
    EXPECT_LT(latencies.back(), 1000.0) << "slowest probe request: starved by the trickling clients";

    // The deadline of their requests is 1 s; give the server as long again to close them all.
    auto limit = Clock::now() + 3s;
    auto open = [&] {
        return std::count_if(trickling.begin(), trickling.end(), [](auto& c) { return !c->ClosedByServer(); });
    };
    // The thread goes on writing during this wait, so a deadline that started again with each byte
    // received would keep the connections open and fail the test.
    while (open() > 0 && Clock::now() < limit) {
        std::this_thread::sleep_for(50ms);
    }
    // The thread writes through the connections in the vector, so it has to end before they are
    // destroyed.
    done = true;
    trickle.join();
    EXPECT_EQ(open(), 0) << "trickling connections outlived their deadline";
    // The shift by 10 turns bytes into KiB. The growth is only recorded here, not checked.
    RecordProperty("peak_memory_growth_kib", std::to_string((PeakMemory(m_server->Pid()) - before) >> 10));
    RecordProperty("probe_median_ms", std::to_string(latencies[latencies.size() / 2]));
    // Ten probes put one point each.
    EXPECT_EQ(Totals()["ZA"], 10u);
}

// Waits up to the limit for the server to close the connection; answers how long it took.
std::optional<Clock::duration> ClosedWithin(const RawConnection& connection, Clock::duration limit) {
    auto start = Clock::now();
    while (!connection.ClosedByServer()) {
        if (Clock::now() - start > limit) {
            return std::nullopt;
        }
        // Polling every 20 ms makes the answer late by about that much at most, which is why
        // callers compare it with rounded bounds.
        std::this_thread::sleep_for(20ms);
    }
    return Clock::now() - start;
}

TEST_F(FrontendLimitsTest, ASilentNewConnectionHasTheRequestDeadlineAKeptOneTheIdleDeadline) {
    Restart({"--request-deadline", "1s", "--idle-deadline", "3s"});
    RawConnection silent(m_server->Port());
    silent.Handshake(ServerCertificates().ca);
    // The limit of 2.5 s lies between the two deadlines: a silent connection that was wrongly
    // given the 3 s idle deadline would still be open and yield no value.
    std::optional<Clock::duration> silentFor = ClosedWithin(silent, 2500ms);
    ASSERT_TRUE(silentFor) << "a connection that never sent a request outlived the request deadline";
    // The clock starts only after the handshake, so the bound is somewhat below 1 s. It still
    // catches a server that closes a silent connection at once.
    EXPECT_GE(*silentFor, 800ms);

    RawConnection kept(m_server->Port());
    kept.Handshake(ServerCertificates().ca);
    ASSERT_TRUE(kept.Write("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n"));
    std::optional<Clock::duration> keptFor = ClosedWithin(kept, 5s);
    ASSERT_TRUE(keptFor) << "an idle keep-alive connection outlived the idle deadline";
    // More than the 1 s request deadline, so the connection must have been moved to the idle
    // deadline after its first answer.
    EXPECT_GE(*keptFor, 2500ms);
}

TEST_F(FrontendLimitsTest, HeaderBombsAreRefusedWithinBoundedMemory) {
    Restart();
    uint64_t before = PeakMemory(m_server->Pid());
    std::string bomb = "GET /country/all HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // Each field is 6 bytes, so one bomb has about 6 MB and the 32 sent at once about 192 MB. A
    // server that stored them whole would exceed the 100 MiB allowed below.
    for (int i = 0; i < 1'000'000; ++i) {
        bomb += "X: y\r\n";
    }
    bomb += "\r\n";
    std::vector<std::string> answers(32);
    std::vector<std::thread> bombers;
    for (std::string& answer : answers) {
        bombers.emplace_back([&] { answer = ExchangeRaw(m_server->Port(), ServerCertificates().ca, bomb); });
    }
    for (std::thread& bomber : bombers) {
        bomber.join();
    }
    for (const std::string& answer : answers) {
        // An empty answer is accepted because the server may close while the client is still
        // sending, and the reset that follows can discard the 431 before it is read.
        EXPECT_TRUE(answer.empty() || StatusOf(answer) == 431) << answer.substr(0, 100);
    }
    uint64_t growth = PeakMemory(m_server->Pid()) - before;
    RecordProperty("peak_memory_growth_kib", std::to_string(growth >> 10));
    EXPECT_LT(growth, 100u << 20) << "peak memory grew by " << (growth >> 20) << " MiB";
    EXPECT_EQ(GetJson("/healthz")["status"], "ok");
}

TEST_F(FrontendLimitsTest, MoreHeaderFieldsThanAllowedAreRefused) {
    Restart({"--max-header-fields", "20"});
    std::string request = "GET /country/all HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    // With Host and Connection these 19 make 21 fields, one more than allowed.
    for (int i = 0; i < 19; ++i) {
        request += "X-" + std::to_string(i) + ": y\r\n";
    }
    EXPECT_EQ(StatusOf(ExchangeRaw(m_server->Port(), ServerCertificates().ca, request + "\r\n")), 431);
    EXPECT_EQ(StatusOf(ExchangeRaw(m_server->Port(), ServerCertificates().ca,
                                   request.substr(0, request.rfind("X-")) + "\r\n")),
              200);
}

TEST_F(FrontendLimitsTest, PipelinedPutsAreAllAnsweredInOrder) {
    constexpr int PUTS = 50;
    Restart();
    std::string pipelined;
    for (int i = 1; i <= PUTS; ++i) {
        // The numbers run from 1 to 50, so each answer must show a different running total: 1, 3,
        // 6 and so on up to 1275. A swapped or skipped answer would show the wrong one.
        pipelined += PutRequest("KE", i, i == PUTS);
    }
    std::string answers = ExchangeRaw(m_server->Port(), ServerCertificates().ca, pipelined);
    uint64_t expected = 0;
    std::size_t at = 0;
    for (int i = 1; i <= PUTS; ++i) {
        // This must come before the substr below, which throws when the position is npos.
        ASSERT_NE(at, std::string::npos) << "answer " << i << " missing";
        ASSERT_EQ(StatusOf(answers.substr(at)), 200) << answers.substr(at, 200);
        std::size_t body = answers.find("\r\n\r\n", at) + 4;
        // The answer is a flat JSON object, so its first closing brace is its end, and the next
        // status line is searched from there.
        std::size_t end = answers.find('}', body) + 1;
        expected += static_cast<uint64_t>(i);
        EXPECT_EQ(nlohmann::json::parse(answers.substr(body, end - body))["points"], expected) << "answer " << i;
        at = answers.find("HTTP/1.1 ", end);
    }
    EXPECT_EQ(at, std::string::npos) << "more answers than requests";
    EXPECT_EQ(Totals()["KE"], expected);
}

TEST_F(FrontendLimitsTest, ConnectionsOverTheAddressLimitAreClosedBeforeTls) {
    Restart({"--max-connections-per-address", "2"});
    RawConnection first(m_server->Port());
    RawConnection second(m_server->Port());
    // Both handshakes complete, so the two places of this address are held by working connections
    // when the third arrives.
    first.Handshake(ServerCertificates().ca);
    second.Handshake(ServerCertificates().ca);
    RawConnection over(m_server->Port());
    over.Write("\x16\x03\x01\x02\x00\x01");  // a TLS hello's start: the server must not wait for the rest
    EXPECT_EQ(over.ReadUntilClosed(), "");
    EXPECT_TRUE(over.ClosedByServer());
}

// Connections that only wait cannot shut others out: at the total the one waiting longest goes.
TEST_F(FrontendLimitsTest, AtTheTotalTheConnectionWaitingLongestMakesRoom) {
    // All deadlines are far longer than the test, so a connection that closes here was closed to
    // make room and not because its time was up.
    Restart({"--max-connections", "3", "--handshake-deadline", "20s", "--request-deadline", "20s", "--idle-deadline",
             "20s"});
    RawConnection unfinished(m_server->Port());
    unfinished.Write("\x16\x03\x01");  // a handshake that never ends
    RawConnection silent(m_server->Port());
    silent.Handshake(ServerCertificates().ca);
    HttpsClient idle(m_server->Port(), ServerCertificates().ca, "127.0.0.3");
    ASSERT_EQ(idle.Get("/healthz")->status, 200);  // then it waits, kept alive

    // The fourth connection at a limit of three. The unfinished handshake has waited longest, so
    // it has to go while the silent connection stays.
    HttpsClient newcomer(m_server->Port(), ServerCertificates().ca, OTHER_CLIENT);
    Result first = newcomer.Get("/healthz");
    ASSERT_TRUE(first) << "a new client was shut out: " << first.ErrorText();
    EXPECT_EQ(first->status, 200);
    EXPECT_TRUE(ClosedWithin(unfinished, 2s)) << "the oldest waiting connection was kept";
    EXPECT_FALSE(silent.ClosedByServer());

    // The silent, the idle and the first new connection now fill the limit, and the silent one is
    // the oldest of them.
    HttpsClient another(m_server->Port(), ServerCertificates().ca, "127.0.0.4");
    Result second = another.Get("/healthz");
    ASSERT_TRUE(second) << second.ErrorText();
    EXPECT_EQ(second->status, 200);
    EXPECT_TRUE(ClosedWithin(silent, 2s)) << "the connection that never sent a request was kept";
    EXPECT_NE(m_server->Log().find("are closed to admit others"), std::string::npos) << m_server->Log();
}

TEST_F(FrontendLimitsTest, AConnectionBusyWithARequestIsNotClosedToMakeRoom) {
    TempDir web;
    // 32 MiB is far more than the socket buffers take, so the answer cannot be finished while the
    // client does not read.
    std::ofstream(web.Path() / "big.bin", std::ios::binary) << std::string(32 << 20, 'x');
    Restart({"--max-connections", "1", "--web-root", web.Path().string()});
    RawConnection busy(m_server->Port());
    busy.Handshake(ServerCertificates().ca);
    ASSERT_TRUE(busy.Write("GET /big.bin HTTP/1.1\r\nHost: x\r\n\r\n"));
    ASSERT_EQ(StatusOf(busy.ReadSome()), 200);  // then it reads no more: the answer stalls mid-way

    HttpsClient newcomer(m_server->Port(), ServerCertificates().ca, OTHER_CLIENT);
    // The only place is held by the stalled answer, so here the newcomer is the one that must go
    // without an answer.
    EXPECT_FALSE(newcomer.Get("/healthz")) << "a connection mid-answer was closed for a newcomer";
    EXPECT_FALSE(busy.ClosedByServer());
}

TEST_F(FrontendLimitsTest, AnUnfinishedHandshakeHasItsOwnShorterDeadline) {
    Restart({"--handshake-deadline", "1s", "--request-deadline", "5s"});
    RawConnection unfinished(m_server->Port());
    unfinished.Write("\x16\x03\x01");
    RawConnection silent(m_server->Port());
    silent.Handshake(ServerCertificates().ca);
    // The wait of 3 s is shorter than the 5 s request deadline, so only the 1 s handshake deadline
    // can explain the close.
    EXPECT_TRUE(ClosedWithin(unfinished, 3s)) << "an unfinished handshake outlived its deadline";
    EXPECT_FALSE(silent.ClosedByServer()) << "a finished handshake has the request deadline for its first request";
}

TEST_F(FrontendLimitsTest, AnotherAddressIsServedWhileOneIsAtItsLimit) {
    Restart({"--max-connections-per-address", "2"});
    RawConnection first(m_server->Port());
    RawConnection second(m_server->Port());
    first.Handshake(ServerCertificates().ca);
    second.Handshake(ServerCertificates().ca);
    HttpsClient other(m_server->Port(), ServerCertificates().ca, OTHER_CLIENT);
    Result health = other.Get("/healthz");
    ASSERT_TRUE(health) << health.ErrorText();
    EXPECT_EQ(health->status, 200);
}

}  // namespace
}  // namespace RankingTest
