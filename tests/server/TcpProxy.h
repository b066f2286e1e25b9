#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace RankingTest {

/// A loopback TCP port relaying each connection to a Unix socket, that can lose an answer or play a
/// database that is down, and counts the connections it was asked for.
class TcpProxy {
public:
    /// Listening once constructed.
    explicit TcpProxy(std::filesystem::path target);
    ~TcpProxy();
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    int Port() const { return m_port; }
    /// The next answer to a request that contains `marker` is dropped and its connection closed.
    void LoseAnswerTo(std::string marker);
    /// How many answers were lost so far.
    int Lost() const { return m_lost; }
    /// While refusing, open connections are closed, and new ones as soon as they are accepted.
    void Refuse(bool refuse) { m_refusing = refuse; }
    int Accepted() const { return m_accepted; }

private:
    struct Pair {
        int client;
        int server;
        bool asked = false;  ///< the client sent the marker
    };

    void Run();
    void Accept();
    /// Relays what is readable; answers false when the pair is done.
    bool Relay(Pair& pair, bool fromClient);

    int m_listener = -1;
    int m_port = 0;
    std::filesystem::path m_target;
    std::mutex m_mutex;
    std::string m_marker;
    std::atomic<int> m_lost{0};
    std::atomic<bool> m_refusing{false};
    std::atomic<int> m_accepted{0};
    std::atomic<bool> m_stop{false};
    std::vector<Pair> m_pairs;
    std::thread m_thread;
};

}  // namespace RankingTest
