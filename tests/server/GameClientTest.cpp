// The game's own ranking client against the real pelotrix-ranking over verified HTTPS.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "TestServer.h"
#include "countries/Countries.h"
#include "countries/Ranking.h"
#include "platform/engine/GameObject.h"
#include "platform/services/WebRequest.h"
#include "scenes/Startup.h"
#include "support/EngineTest.h"

namespace {

using Engine::GameObject;

// Gives each test a server process with a data directory of its own and a client scene that talks
// to it. The server address, the CA file and the country score are static and outlive a test, so
// they are set before the scene is built and the first two are put back afterwards.
class GameClientTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_server = std::make_unique<RankingTest::ServerProcess>(m_serverData.Path());
        Ranking::SetServerUrl("https://127.0.0.1:" + std::to_string(m_server->Port()));
        // The client verifies certificates, so it has to be told of the CA that signed the test
        // server's.
        Engine::WebRequest::SetCaFile(RankingTest::ServerCertificates().ca.string());
        // Cleared so that a wait for this flag cannot be satisfied by the answer an earlier test
        // received.
        Ranking::CountryScoreAvailable = false;
        Ranking::CountryScore = {};
        LoadLayout([this] {
            BuildStartup();  // hands the client the catalogue's countries, as in the game
            m_ranking = GameObject::Create("Ranking")->AddComponent<Ranking>();
        });
    }
    void TearDown() override {
        // The scene goes first, while the server its components talk to is still running.
        Engine::World::Current().Clear();
        m_server.reset();
        Ranking::SetServerUrl(PELOTRIX_RANKING_URL);
        Engine::WebRequest::SetCaFile("");
        EngineTest::TearDown();
    }

    RankingTest::TempDir m_serverData;
    std::unique_ptr<RankingTest::ServerProcess> m_server;
    // Points at a component of the scene's game object, so it is not deleted here and must not be
    // used once the world is cleared.
    Ranking* m_ranking = nullptr;
};

TEST_F(GameClientTest, ARoundsScoreReachesTheCountryAndTheStandingsFollow) {
    Countries::Instance()->SelectCountry("kenya", false);
    ASSERT_TRUE(StepUntilReal([] { return Ranking::CountryScoreAvailable; }));
    EXPECT_EQ(Ranking::CountryScore.code, "KE");
    EXPECT_EQ(Ranking::CountryScore.points, 0u);
    EXPECT_EQ(Ranking::CountryScore.level(), 1);
    EXPECT_EQ(Ranking::CountryScore.nextObjective(), Ranking::CountryScore.threshold1);

    m_ranking->SendScore("KE", 57);
    ASSERT_TRUE(StepUntilReal([this] { return m_ranking->CountryScoresAvailable; }));
    EXPECT_EQ(Ranking::CountryScore.points, 57u);
    ASSERT_EQ(m_ranking->CountryScores.size(), 34u);
    // The server starts empty, so the only country with points has to lead the list.
    EXPECT_EQ(m_ranking->CountryScores.front().code, "KE");
    EXPECT_EQ(Logged("Starting PutScore request"), 1);

    m_ranking->SendScore("KE", 3);  // totals add up on the server
    ASSERT_TRUE(StepUntilReal([] { return Ranking::CountryScoreAvailable; }));
    EXPECT_EQ(Ranking::CountryScore.points, 60u);
}

/// A TLS server on loopback that answers each connection, one after the other, with an empty
/// JSON object and notes whether its handshake resumed an earlier session.
class ResumptionWitness {
public:
    ResumptionWitness() : m_context(SSL_CTX_new(TLS_server_method())) {
        SSL_CTX_use_certificate_chain_file(m_context, RankingTest::ServerCertificates().cert.c_str());
        SSL_CTX_use_PrivateKey_file(m_context, RankingTest::ServerCertificates().key.c_str(), SSL_FILETYPE_PEM);
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port in the zeroed address is 0, which lets the system pick a free one. It is read
        // back with getsockname below.
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), size);
        listen(m_listener, 8);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });  // listening already: ready
    }
    ~ResumptionWitness() {
        // The thread uses the listener and the TLS context, so it is stopped and joined before
        // either is released.
        m_stop = true;
        m_thread.join();
        close(m_listener);
        SSL_CTX_free(m_context);
    }
    ResumptionWitness(const ResumptionWitness&) = delete;
    ResumptionWitness& operator=(const ResumptionWitness&) = delete;

    std::string Url() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/country/all"; }
    std::vector<bool> Resumed() const {
        std::lock_guard lock(m_mutex);
        return m_resumed;
    }

private:
    void Serve() {
        while (!m_stop) {
            pollfd listener{m_listener, POLLIN, 0};
            // The 50 ms limit lets the loop notice the stop flag even when nobody connects.
            if (poll(&listener, 1, 50) == 1) Answer(accept(m_listener, nullptr, nullptr));
        }
    }
    void Answer(int fd) {
        // Without a receive limit a client that connects and stays silent would block this thread,
        // and with it the join in the destructor.
        timeval limit{4, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        SSL* connection = SSL_new(m_context);
        SSL_set_fd(connection, fd);
        char request[4096];
        // Closing after each answer forces the client to connect again for its next request, so a
        // second handshake takes place.
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
        // A connection is noted only after the whole exchange. With TLS 1.3 the ticket needed for
        // resuming follows the handshake, so the client picks it up while reading the answer.
        if (SSL_accept(connection) == 1 && SSL_read(connection, request, sizeof request) > 0 &&
            SSL_write(connection, answer.data(), static_cast<int>(answer.size())) > 0) {
            // The test's thread reads this list through Resumed().
            std::lock_guard lock(m_mutex);
            m_resumed.push_back(SSL_session_reused(connection) == 1);
        }
        SSL_shutdown(connection);
        SSL_free(connection);
        close(fd);
    }

    SSL_CTX* m_context;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<bool> m_resumed;
    std::thread m_thread;
};

// A phone does not keep its connection between rounds: its next upload resumes the TLS session.
TEST_F(GameClientTest, TheNextRequestResumesTheLastTlsSession) {
    ResumptionWitness server;
    // One request after the other: the second can only resume a session that the first has
    // completed. The first has none to resume, hence false and then true.
    for (int i = 0; i < 2; ++i) {
        auto request = Engine::WebRequest::Get(server.Url());
        request->Send();
        ASSERT_TRUE(StepUntilReal([&request] { return request->IsDone(); }));
        ASSERT_TRUE(request->Succeeded()) << request->Error();
    }
    EXPECT_EQ(server.Resumed(), (std::vector<bool>{false, true}));
}

}  // namespace
