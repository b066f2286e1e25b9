// The ranking client against a small HTTPS server of the test's own, which answers what
// each test sets and records what it receives. Needs cpp-httplib with OpenSSL linked.
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "countries/Countries.h"
#include "countries/Ranking.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/WebRequest.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Engine::GameObject;

// Paths into one directory: the three PEM files lie inside dir, so removing dir removes them too.
struct Authority {
    fs::path dir, ca, cert, key;
};

/// The authorities this run made, removed when it ends.
struct Authorities {
    // Keyed by authority name. A std::map keeps its elements in place on insertion, so a reference
    // handed out for "ours" stays valid after "other" is added.
    std::map<std::string, Authority> made;
    ~Authorities() {
        // The error_code overload reports a failed removal through ec instead of throwing; an
        // exception leaving a destructor would end the process.
        std::error_code ec;
        for (const auto& [name, authority] : made) fs::remove_all(authority.dir, ec);
    }
};

/// A CA and a certificate for 127.0.0.1 made by scripts/ranking-cert, once per run.
const Authority& MakeAuthority(const std::string& name) {
    // A function-local static outlives the tests, so fixtures and threads may keep references into
    // it. The map has no lock: fetch an authority before starting a thread that needs it.
    static Authorities authorities;
    // try_emplace adds an empty entry just for a new name, and inserted then decides whether the
    // script runs. A repeated name returns the paths already made.
    auto [it, inserted] = authorities.made.try_emplace(name);
    if (inserted) {
        // The process id keeps test processes running at the same time out of each other's
        // directories.
        it->second.dir = fs::temp_directory_path() / ("pelotrix-client-" + std::to_string(::getpid()) + "-" + name);
        const std::string command =
            std::string(PELOTRIX_SOURCE_DIR "/scripts/ranking-cert '") + it->second.dir.string() + "' >/dev/null 2>&1";
        // ADD_FAILURE rather than a fatal assertion, because gtest's fatal ones need a function
        // returning void. The paths are filled in regardless.
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << "ranking-cert failed";
        it->second.ca = it->second.dir / "ca.pem";
        it->second.cert = it->second.dir / "server.pem";
        it->second.key = it->second.dir / "server.key";
    }
    return it->second;
}

// A copy of what the tests check in a request, since httplib's own request object does not outlive
// the handler.
struct Received {
    std::string method, path, contentType, body;
};

class FakeRankingServer {
public:
    // Order matters: the routes are registered and the port is bound before the thread starts, so
    // BaseUrl is right once the constructor returns. listen_after_bind blocks until stop, hence a
    // thread of its own.
    explicit FakeRankingServer(const Authority& authority, const std::string& address = "127.0.0.1")
        : m_server(authority.cert.c_str(), authority.key.c_str()), m_address(address) {
        // "get", "save" and "all" are the keys that Answer takes. The patterns accept whatever
        // follows the prefix, and Handle records the full path for the tests to check.
        m_server.Get("/country/get/.*", [this](const auto& req, auto& res) { Handle("get", req, res); });
        m_server.Put("/score/save/.*", [this](const auto& req, auto& res) { Handle("save", req, res); });
        m_server.Get("/country/all", [this](const auto& req, auto& res) { Handle("all", req, res); });
        m_server.set_keep_alive_max_count(1);  // no idle connection to wait for when stopping
        m_port = m_server.bind_to_any_port(address);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        WaitUntilListening();
    }
    // Release comes first, or a handler still held back would delay the stop by up to its five
    // seconds. The join must come before the members go: destroying a joinable std::thread
    // terminates the process, and handlers use the mutex and the maps.
    ~FakeRankingServer() {
        Release();
        m_server.stop();
        m_thread.join();
    }

    std::string BaseUrl() const { return "https://" + m_address + ":" + std::to_string(m_port); }
    // Replaces the route's earlier answer. Handle looks the answer up after its wait, so one set
    // during Hold still applies to a request already received.
    void Answer(const std::string& route, int status, std::string body) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers[route] = {status, std::move(body)};
    }
    /// Keeps answers back until Release.
    void Hold() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holding = true;
    }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_holding = false;
        }
        // Notified after the lock is dropped, so a woken handler need not wait for this thread to
        // give up the mutex.
        m_released.notify_all();
    }
    // Returns a copy made under the lock, because server threads may append while the test reads.
    std::vector<Received> Requests() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }
    int Count(const std::string& method, const std::string& path) const {
        int n = 0;
        for (const Received& r : Requests()) n += r.method == method && r.path == path;
        return n;
    }

private:
    // httplib's stop() does nothing until the listening loop runs, so a server stopped earlier would never stop.
    void WaitUntilListening() const {
        // Bounded, so a server that cannot listen gives a test failure instead of an endless wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!m_server.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!m_server.is_running()) ADD_FAILURE() << "the test's HTTPS server did not start listening";
    }
    // Runs on httplib's threads. The request is recorded before the wait, which lets a test see
    // that it has arrived while its answer is still held back.
    void Handle(const std::string& route, const httplib::Request& req, httplib::Response& res) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_received.push_back({req.method, req.path, req.get_header_value("Content-Type"), req.body});
        // wait_for gives up the mutex while it sleeps, so Requests, Answer and Release still work.
        // After five seconds the answer goes out even if Release was not called.
        m_released.wait_for(lock, std::chrono::seconds(5), [this] { return !m_holding; });
        const auto answer = m_answers.find(route);
        // A route without an answer gives 404 and no body.
        res.status = answer == m_answers.end() ? 404 : answer->second.first;
        if (answer != m_answers.end()) res.set_content(answer->second.second, "application/json");
    }

    httplib::SSLServer m_server;
    std::string m_address;
    int m_port = 0;
    std::thread m_thread;
    // Guards m_holding, m_answers and m_received, which the test thread shares with the server's.
    // Mutable so that the const Requests can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = false;
    std::map<std::string, std::pair<int, std::string>> m_answers;
    std::vector<Received> m_received;
};

// The two records differ in points alone: 100 before the upload and 157 after 57 more are saved.
const char* const kAlgeria = R"({"code":"DZ","name":"Algeria","points":100,"population":45000000,)"
                             R"("threshold1":500,"threshold2":5000,"threshold3":50000})";
const char* const kAlgeriaAfter = R"({"code":"DZ","name":"Algeria","points":157,"population":45000000,)"
                                  R"("threshold1":500,"threshold2":5000,"threshold3":50000})";

/// A loopback port that was free a moment ago: connecting there is refused at once.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so sin_port is 0 and bind lets the kernel pick a free port; getsockname then tells
    // which one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

/// Takes connections (the kernel completes them) and never says a word, so a TLS
/// handshake with it waits for ever.
class SilentListener {
public:
    // Listens but does not call accept: the TCP connection succeeds, and the client's TLS greeting
    // gets no reply.
    SilentListener() : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_fd, 8);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(m_fd); }
    // A copy would close the same descriptor a second time.
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(m_port); }

private:
    int m_fd;
    int m_port = 0;
};

// Gives each test its own server, a client that trusts that server's CA, and a Ranking component
// in a loaded layout. The URL, CA, country codes, timeouts and held record are static, so they
// outlast a test and have to be put back.
class RankingClientTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetClassState();
        // The server comes first because its port, and so its URL, is known only once it is bound.
        m_server = std::make_unique<FakeRankingServer>(MakeAuthority("ours"));
        Ranking::SetServerUrl(m_server->BaseUrl());
        Engine::WebRequest::SetCaFile(MakeAuthority("ours").ca.string());
        m_server->Answer("get", 200, kAlgeria);
        Ranking::SetCountryCodes({"DZ", "GA", "KE"});  // as the start-up hands the catalogue's
        LoadLayout([this] { m_ranking = GameObject::Create("Ranking")->AddComponent<Ranking>(); });
    }
    void TearDown() override {
        Engine::World::Current().Clear();  // abandons what is still in flight
        // Reset after the world is cleared, so the components are gone before their server stops.
        m_server.reset();
        ResetClassState();
        Ranking::SetServerUrl(PELOTRIX_RANKING_URL);
        Ranking::SetCountryCodes({});
        Engine::WebRequest::SetCaFile("");
        // Puts back the connect limit and the whole-request limit, which the timeout test
        // shortens.
        Engine::WebRequest::SetTimeouts(std::chrono::seconds(10), std::chrono::seconds(30));
        EngineTest::TearDown();
    }
    static void ResetClassState() {
        Ranking::CountryScoreAvailable = false;
        Ranking::CountryScore = {};
    }
    // Leaves exactly one request, GET /country/get/DZ, in the server's list; later indexes and
    // counts build on that. A failed ASSERT_TRUE here leaves this helper but not the calling test.
    void SelectAlgeriaAndWaitForItsRecord() {
        Countries::Instance()->SelectCountry("algeria", false);
        ASSERT_TRUE(StepUntilReal([] { return Ranking::CountryScoreAvailable; }));
    }

    std::unique_ptr<FakeRankingServer> m_server;
    // Not owned here. It dangles once its GameObject is destroyed, so the last test does not use
    // it after that.
    Ranking* m_ranking = nullptr;
};

// A test may end before its server was ever asked anything; its server must still stop.
TEST(FakeRankingServerTest, StopsWhenStoppedRightAfterStarting) {
    // Made before the thread starts, so the script's run time does not count against the 20
    // seconds below and the thread stays out of the unlocked map.
    const Authority& authority = MakeAuthority("ours");
    // Shared with the thread, which may outlive this test if a server hangs; a promise on the
    // stack would be gone by then.
    auto stopped = std::make_shared<std::promise<void>>();
    std::future<void> done = stopped->get_future();
    // Detached, so a server that never stops fails this test instead of hanging the run.
    std::thread([stopped, &authority] {
        for (int i = 0; i < 20; ++i) {
            // Built and destroyed at once without a request. Twenty rounds give the race between
            // starting and stopping more chances to show.
            FakeRankingServer server(authority);
        }
        stopped->set_value();
    }).detach();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "a server did not stop";
}

TEST_F(RankingClientTest, SelectionFetchesTheCountryRecord) {
    SelectAlgeriaAndWaitForItsRecord();
    EXPECT_EQ(Ranking::CountryScore.code, "DZ");
    EXPECT_EQ(Ranking::CountryScore.points, 100u);
    EXPECT_EQ(Ranking::CountryScore.threshold3, 50000u);
    const std::vector<Received> requests = m_server->Requests();
    // Fatal, because the next lines index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/country/get/DZ");
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(Logged("Starting GetScore request"), 1);
    EXPECT_EQ(Logged(std::string("Score get SUCCESS : ") + kAlgeria), 1);
}

TEST_F(RankingClientTest, SelectingTheHeldCountryAgainSendsNothing) {
    SelectAlgeriaAndWaitForItsRecord();
    Countries::Instance()->SelectCountry("algeria", false);
    // Gives a wrongly sent request some frames to show up before the count is checked.
    Step(5);
    EXPECT_EQ(Logged("GetScore update not needed"), 1);
    EXPECT_EQ(m_server->Requests().size(), 1u);
}

TEST_F(RankingClientTest, WithoutACountryNothingIsSent) {
    m_ranking->SendScore("", 57);
    m_ranking->GetSelectedCountryScore("");
    Step(5);
    EXPECT_EQ(Logged("PutScore without a selected country", Engine::LogLevel::Warning), 1);
    EXPECT_EQ(Logged("GetScore without a selected country", Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(m_server->Requests().empty());
}

// One upload sets off the chain: the save answer becomes the held record, then the standings are
// fetched. XX is dropped despite its 999999 points, as it is not among the codes DZ, GA and KE;
// the rest are sorted by points, highest first: 5000, 157, 30.
TEST_F(RankingClientTest, UploadThenRefreshesTheRecordAndFetchesTheStandings) {
    m_server->Answer("save", 200, kAlgeriaAfter);
    m_server->Answer("all", 200,
                     R"([{"code":"GA","points":30},{"code":"XX","points":999999},{"code":"DZ","points":157},)"
                     R"({"code":"KE","points":5000}])");
    SelectAlgeriaAndWaitForItsRecord();
    m_ranking->SendScore("DZ", 57);
    // Checked before a frame is stepped: SendScore itself marks the old record as out of date.
    EXPECT_FALSE(Ranking::CountryScoreAvailable);
    ASSERT_TRUE(StepUntilReal([this] { return m_ranking->CountryScoresAvailable; }));

    EXPECT_EQ(m_server->Count("PUT", "/score/save/DZ/57"), 1);
    // Index 0 is the record fetched on selection, so the upload is index 1.
    const Received put = m_server->Requests()[1];
    EXPECT_EQ(put.body, R"({"code":"DZ","points":57})");
    EXPECT_EQ(put.contentType, "application/json");
    EXPECT_TRUE(Ranking::CountryScoreAvailable);
    EXPECT_EQ(Ranking::CountryScore.points, 157u);
    std::vector<std::string> order;
    for (const auto& record : m_ranking->CountryScores) order.push_back(record.code);
    EXPECT_EQ(order, (std::vector<std::string>{"KE", "DZ", "GA"}));
    EXPECT_EQ(Logged(std::string("Score send SUCCESS : ") + kAlgeriaAfter), 1);
    EXPECT_EQ(Logged("Starting GetAllCountriesScores request"), 1);
}

TEST_F(RankingClientTest, AFailedUploadFetchesNoStandings) {
    m_server->Answer("save", 500, "");
    SelectAlgeriaAndWaitForItsRecord();
    m_ranking->SendScore("DZ", 3);
    ASSERT_TRUE(StepUntilReal([this] { return Logged("Score send ERROR: ", Engine::LogLevel::Error) == 1; }));
    Step(5);
    // SendScore cleared the flag, and a failed upload does not bring the old record back.
    EXPECT_FALSE(Ranking::CountryScoreAvailable);
    EXPECT_EQ(m_server->Count("GET", "/country/all"), 0);
}

TEST_F(RankingClientTest, StandingsAreRetriedWithAWarningWhileTheServerFails) {
    m_server->Answer("save", 200, kAlgeriaAfter);
    m_server->Answer("all", 500, "");
    SelectAlgeriaAndWaitForItsRecord();
    m_ranking->SendScore("DZ", 57);
    const std::string warning = "Retrying call to : " + m_server->BaseUrl() + "/country/all";
    // At least three rather than exactly three, since retries go on while the frames are stepped.
    ASSERT_TRUE(StepUntilReal([&] { return Logged(warning, Engine::LogLevel::Warning) >= 3; }));
    EXPECT_GE(m_server->Count("GET", "/country/all"), 3);
    EXPECT_GE(Logged("GetScoreAllCountryScores ERROR: ", Engine::LogLevel::Error), 3);
    EXPECT_FALSE(m_ranking->CountryScoresAvailable);

    m_server->Answer("all", 200, "[]");  // the server recovers
    // "[]" is a valid list without records, so the standings count as available though empty. The
    // empty body in the next test does not.
    ASSERT_TRUE(StepUntilReal([this] { return m_ranking->CountryScoresAvailable; }));
    EXPECT_TRUE(m_ranking->CountryScores.empty());
}

// A 200 with no body is logged as received, yet it neither makes the standings available nor
// causes a retry: after 30 more frames there is still one request.
TEST_F(RankingClientTest, AnEmptyStandingsAnswerChangesNothing) {
    m_server->Answer("save", 200, kAlgeriaAfter);
    m_server->Answer("all", 200, "");
    SelectAlgeriaAndWaitForItsRecord();
    m_ranking->SendScore("DZ", 57);
    ASSERT_TRUE(StepUntilReal([this] { return Logged("Got countries scores : ") == 1; }));
    Step(30);
    EXPECT_FALSE(m_ranking->CountryScoresAvailable);
    EXPECT_EQ(m_server->Count("GET", "/country/all"), 1);
}

TEST_F(RankingClientTest, AServerOfAnotherAuthorityIsRefused) {
    for (const std::string& ca : {MakeAuthority("other").ca.string(), std::string()}) {
        Engine::WebRequest::SetCaFile(ca);
        // Each round waits for exactly one error line, so the previous round's must go first.
        Engine::Log::ClearCaptured();
        Countries::Instance()->SelectCountry("algeria", false);
        // A failed fetch is logged with the same "Score send ERROR: " text as a failed upload,
        // here and in the tests below.
        ASSERT_TRUE(StepUntilReal([this] { return Logged("Score send ERROR: ", Engine::LogLevel::Error) == 1; })) << ca;
        EXPECT_EQ(Logged("Score send ERROR: SSL certificate problem: "), 1) << ca;
        EXPECT_FALSE(Ranking::CountryScoreAvailable) << ca;
    }
    // The handshake fails before HTTP starts, so the server's handlers saw nothing in either
    // round.
    EXPECT_TRUE(m_server->Requests().empty());
}

TEST_F(RankingClientTest, AServerWhoseCertificateNamesAnotherAddressIsRefused) {
    // Same authority as the client trusts, so the address is the sole reason left for refusal.
    FakeRankingServer elsewhere(MakeAuthority("ours"), "127.0.0.2");  // the certificate names 127.0.0.1
    elsewhere.Answer("get", 200, kAlgeria);
    Ranking::SetServerUrl(elsewhere.BaseUrl());
    Countries::Instance()->SelectCountry("algeria", false);
    ASSERT_TRUE(StepUntilReal([this] { return Logged("Score send ERROR: ", Engine::LogLevel::Error) == 1; }));
    EXPECT_EQ(Logged("Score send ERROR: SSL certificate problem: IP address mismatch"), 1);
    EXPECT_TRUE(elsewhere.Requests().empty());
    EXPECT_FALSE(Ranking::CountryScoreAvailable);
}

TEST_F(RankingClientTest, ARequestThatTakesTooLongFailsAndDeliversNothingLater) {
    // Wide enough that a loaded machine still finishes its handshake inside the connect limit.
    Engine::WebRequest::SetTimeouts(std::chrono::milliseconds(2500), std::chrono::milliseconds(5000));
    const SilentListener silent;
    // The silent listener stalls the handshake and runs into the connect limit, 2500 ms. The real
    // server completes the handshake and then runs into the limit on the whole request, 5000 ms.
    const struct {
        std::string url;
        const char* error;
    } cases[] = {{silent.BaseUrl(), "Score send ERROR: Connection timed out after "},
                 {m_server->BaseUrl(), "Score send ERROR: Operation timed out after "}};
    // Handle holds an answer for five seconds at most, counted from the request's arrival. The
    // client's 5000 ms start earlier, at the connection, so the client gives up first; a longer
    // client limit would let the answer through.
    m_server->Hold();  // the real server takes the request and keeps its answer back
    for (const auto& c : cases) {
        Engine::Log::ClearCaptured();
        Ranking::SetServerUrl(c.url);
        Countries::Instance()->SelectCountry("algeria", false);
        ASSERT_TRUE(StepUntilReal([this] { return Logged("Score send ERROR: ", Engine::LogLevel::Error) == 1; }))
            << c.error;
        EXPECT_EQ(Logged(c.error), 1);
    }
    m_server->Release();
    // About 100 ms of real time with frames running, enough for a late answer to be delivered if
    // the client still listened.
    for (int i = 0; i < 50; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(Logged("Score get SUCCESS"), 0);
    EXPECT_FALSE(Ranking::CountryScoreAvailable);
}

// The cap itself is allowed: cap bytes pass the size check and fail later as no record, while cap
// + 1 fails for its length. Each case therefore logs one error, but only the last two name the
// size.
TEST_F(RankingClientTest, AnAnswerOverTheSizeCapFailsTheRequest) {
    const std::size_t cap = Engine::WebRequest::MaxResponseBytes();
    const std::string tooLong = "Score send ERROR: answer longer than " + std::to_string(cap) + " bytes";
    const struct {
        std::size_t bytes;
        int tooLongLines;
    } cases[] = {{cap, 0}, {cap + 1, 1}, {8 * cap, 1}};
    for (const auto& c : cases) {
        m_server->Answer("get", 200, std::string(c.bytes, ' '));  // whitespace: no record either way
        Engine::Log::ClearCaptured();
        Countries::Instance()->SelectCountry("algeria", false);
        ASSERT_TRUE(StepUntilReal([this] { return Logged("Score send ERROR: ", Engine::LogLevel::Error) == 1; }))
            << c.bytes;
        EXPECT_EQ(Logged(tooLong), c.tooLongLines) << c.bytes;
    }
}

TEST_F(RankingClientTest, AnswersThatAreNotARecordAreFailuresAndStoreNothing) {
    // In turn: not JSON, negative points, 2^32 (one more than 32 unsigned bits hold), a string for
    // a number, an array for an object, and a fraction.
    for (const char* body : {"garbage", R"({"code":"DZ","points":-1})", R"({"code":"DZ","points":4294967296})",
                             R"({"code":"DZ","points":"57"})", "[1]", R"({"code":"DZ","points":1.5})"}) {
        m_server->Answer("get", 200, body);
        Ranking::CountryScore = {};
        // A held record unlike the answers' "DZ" shows up a partial write: a parser that stored
        // the code before rejecting the points would leave DZ here.
        Ranking::CountryScore.code = "KE";
        Ranking::CountryScore.points = 7;
        Engine::Log::ClearCaptured();
        Countries::Instance()->SelectCountry("algeria", false);
        ASSERT_TRUE(StepUntilReal([this] {
            return Logged("Score send ERROR: unexpected answer", Engine::LogLevel::Error) == 1;
        })) << body;
        EXPECT_FALSE(Ranking::CountryScoreAvailable) << body;
        EXPECT_EQ(Ranking::CountryScore.code, "KE") << body;
        EXPECT_EQ(Ranking::CountryScore.points, 7u) << body;
        EXPECT_EQ(Logged("Score get SUCCESS"), 0) << body;
    }
}

TEST_F(RankingClientTest, GarbageStandingsAreRetriedLikeFailures) {
    m_server->Answer("save", 200, kAlgeriaAfter);
    // The list is well-formed JSON, but its record has negative points, which fails the answer
    // just as a 500 does.
    m_server->Answer("all", 200, R"([{"code":"KE","points":-5}])");
    SelectAlgeriaAndWaitForItsRecord();
    m_ranking->SendScore("DZ", 57);
    ASSERT_TRUE(StepUntilReal([this] { return Logged("Retrying call to : ", Engine::LogLevel::Warning) >= 1; }));
    EXPECT_GE(Logged("GetScoreAllCountryScores ERROR: unexpected answer", Engine::LogLevel::Error), 1);
    EXPECT_FALSE(m_ranking->CountryScoresAvailable);
    EXPECT_TRUE(m_ranking->CountryScores.empty());
}

TEST_F(RankingClientTest, ASlowAnswerNeverHoldsUpTheFrames) {
    m_server->Hold();
    Countries::Instance()->SelectCountry("algeria", false);
    // Waits until the request has reached the server, so the frames below really run with an
    // answer outstanding.
    ASSERT_TRUE(StepUntilReal([this] { return m_server->Requests().size() == 1; }));
    const auto frames = Engine::Time::FrameCount();
    // 30 frames of 5 ms take about 150 ms, far below the five seconds after which Handle would
    // answer unasked.
    for (int i = 0; i < 30; ++i) {  // the answer is held back while these frames run
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Engine::Time::FrameCount(), frames + 30);
    EXPECT_FALSE(Ranking::CountryScoreAvailable);
    m_server->Release();
    ASSERT_TRUE(StepUntilReal([] { return Ranking::CountryScoreAvailable; }));
    EXPECT_EQ(Ranking::CountryScore.points, 100u);
}

TEST_F(RankingClientTest, ARefusedConnectionIsLoggedAndNotRetried) {
    Ranking::SetServerUrl("https://127.0.0.1:" + std::to_string(ClosedPort()));
    Countries::Instance()->SelectCountry("algeria", false);
    ASSERT_TRUE(StepUntilReal([this] { return Logged("Score send ERROR: ", Engine::LogLevel::Error) == 1; }));
    // Time for a second attempt to appear. Unlike the standings, a failed record fetch is not
    // repeated, so the start line stays at one.
    Step(30);
    EXPECT_EQ(Logged("Starting GetScore request"), 1);
    EXPECT_FALSE(Ranking::CountryScoreAvailable);
}

TEST_F(RankingClientTest, ARequestIsAbandonedWhenItsClientGoes) {
    m_server->Hold();
    Countries::Instance()->SelectCountry("algeria", false);
    // The request must be in flight before its client is destroyed, or there would be nothing to
    // abandon.
    ASSERT_TRUE(StepUntilReal([this] { return m_server->Requests().size() == 1; }));
    GameObject::Destroy(m_ranking->GetGameObject());
    Step();
    EXPECT_EQ(Ranking::Instance(), nullptr);
    m_server->Release();
    for (int i = 0; i < 50; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Static, so still readable without a Ranking object. The abandoned request reports neither
    // success nor failure.
    EXPECT_FALSE(Ranking::CountryScoreAvailable);
    EXPECT_EQ(Logged("Score get SUCCESS"), 0);
    EXPECT_EQ(Logged("Score send ERROR"), 0);
}

}  // namespace
#endif
