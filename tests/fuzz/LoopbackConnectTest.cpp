// The fuzz harness's connect under the fuzzer's own timer: a signal that lands while the
// connection is being made must not read as a server that takes no connections.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include "LoopbackConnect.h"

namespace {

void Ignore(int) {}

// A listener whose accept queue is full, so the next connect waits for a SYN retry (about a
// second); the queue is emptied after 200 ms.
class FullListener {
public:
    FullListener() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(m_listener, 0);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        Fuzz::ConnectLoopback(m_filler, m_port, 1000);
        m_drain = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ::close(::accept(m_listener, nullptr, nullptr));
        });
    }
    ~FullListener() {
        m_drain.join();
        ::close(m_filler);
        ::close(m_listener);
    }
    int Port() const { return m_port; }

private:
    int m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int m_port = 0;
    std::thread m_drain;
};

// An alarm 50 ms from now whose handler does not restart the call it interrupts.
class Alarm {
public:
    Alarm() {
        struct sigaction action {};
        action.sa_handler = Ignore;
        sigaction(SIGALRM, &action, &m_previous);
        const itimerval in50ms{{0, 0}, {0, 50000}};
        setitimer(ITIMER_REAL, &in50ms, nullptr);
    }
    ~Alarm() {
        const itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &m_previous, nullptr);
    }

private:
    struct sigaction m_previous {};
};

TEST(LoopbackConnectTest, AnInterruptedConnectIsWaitedFor) {
    {
        FullListener listener;
        const int plain = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(listener.Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        Alarm alarm;
        const int result = ::connect(plain, reinterpret_cast<sockaddr*>(&address), sizeof address);
        EXPECT_TRUE(result != 0 && errno == EINTR) << "the fixture did not interrupt a plain connect";
        ::close(plain);
    }
    FullListener listener;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    Alarm alarm;
    EXPECT_TRUE(Fuzz::ConnectLoopback(fd, listener.Port(), 5000));
    ::close(fd);
}

}  // namespace
