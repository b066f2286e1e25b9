// Raw bytes sent over TLS to the real HTTPS front of the ranking server, path, headers and
// body alike: every answer is a 2xx or a 4xx (a 5xx means a handler gave way), and the server
// goes on taking connections.
//
// The front answers only on a socket, so each input costs a loopback TLS connection.
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <thread>

#include "FuzzSupport.h"
#include "LoopbackConnect.h"
#include "server/HttpsFrontend.h"
#include "server/LiveSettings.h"
#include "server/PointsBudget.h"
#include "server/RankingService.h"
#include "server/Router.h"
#include "server/ScoreWriter.h"
#include "server/ServerOptions.h"
#include "server/Standings.h"
#include "server/StandingsRefresher.h"
#include "server/TotalsStore.h"

namespace {

using namespace PelotrixRanking;

constexpr int kTimeoutSeconds = 2;
constexpr int kClientLimitSeconds = 5;  // past the server's own timeout: a hang, not a slow answer

ServerOptions FuzzOptions() {
    ServerOptions options;
    options.port = 0;
    options.certificate = PELOTRIX_FUZZ_CERT_DIR "/server.pem";
    options.key = PELOTRIX_FUZZ_CERT_DIR "/server.key";
    options.threads = 4;
    options.requestDeadline = std::chrono::seconds(kTimeoutSeconds);
    options.idleDeadline = std::chrono::seconds(kTimeoutSeconds);
    options.pointsBurst = 0;
    return options;
}

/// As main() does, ignores SIGPIPE (a client hanging up mid-answer must not end the server); and
/// blocks SIGALRM for the threads about to start, so libFuzzer's timeout alarm lands on the fuzzing
/// thread as no signal reaches a real server's workers. Answers the mask to go back to.
sigset_t PrepareServerSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t alarm, previous;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, &previous);
    return previous;
}

/// The server of main(), minus its stop signals, serving on a thread for the whole run.
struct Server {
    sigset_t callerSignals = PrepareServerSignals();  // first, so every thread below inherits it
    ServerOptions options = FuzzOptions();
    std::string url = "sqlite:" + Fuzz::ScratchDir() + "/ranking.sqlite";
    Standings standings{OpenStore(url)->LoadTotals()};
    StandingsRefresher refresher{OpenStore(url), standings, options.standingsMaxAge};
    ScoreWriter writer{OpenStore(url), standings};
    RankingService service{standings, writer, refresher, options.maxPoints, options.maxBodyBytes};
    LiveSettings settings{Settings::Make(options)};
    PointsBudget budget{1};
    Router router{service, budget, settings, nullptr};
    HttpsFrontend frontend{router, settings};
    int port = frontend.Bind();
    std::thread serving{[this] { frontend.Run(); }};

    Server() { pthread_sigmask(SIG_SETMASK, &callerSignals, nullptr); }
    ~Server() {
        frontend.Stop();
        serving.join();
        writer.Stop();
    }
};

/// Calls `step` again while a signal interrupts it: libFuzzer's timeout alarm goes off every few
/// seconds, and a blocking read it lands in returns early.
template <class Step>
int Uninterrupted(SSL* ssl, Step step) {
    for (;;) {
        ERR_clear_error();  // SSL_get_error reads the queue, which an earlier call may have left full
        errno = 0;
        const int result = step();
        if (result > 0 || errno != EINTR) return result;
        const int error = SSL_get_error(ssl, result);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_SYSCALL) return result;
    }
}

/// A TLS client that resumes its last session, so most inputs skip the full handshake.
class Client {
public:
    Client() : m_context(SSL_CTX_new(TLS_client_method())) {
        SSL_CTX_set_verify(m_context, SSL_VERIFY_NONE, nullptr);
        SSL_CTX_set_session_cache_mode(m_context, SSL_SESS_CACHE_CLIENT);
    }
    ~Client() {
        SSL_SESSION_free(m_session);
        SSL_CTX_free(m_context);
    }

    /// Sends the bytes, says it has finished, and answers all the server sent before closing.
    std::string Exchange(int port, const std::string& bytes) {
        SSL* ssl = SSL_new(m_context);
        SSL_set_fd(ssl, Connect(port));
        if (m_session) SSL_set_session(ssl, m_session);
        const int connected = Uninterrupted(ssl, [ssl] { return SSL_connect(ssl); });
        if (connected != 1) {
            std::fprintf(stderr, "TLS handshake failed: SSL error %d, errno %d\n", SSL_get_error(ssl, connected),
                         errno);
            ERR_print_errors_fp(stderr);
        }
        Fuzz::Require(connected == 1, "the server takes a TLS connection after every input");
        WriteAll(ssl, bytes);
        // The server checks the socket before reading TLS, so the end of the stream must show there too.
        SSL_shutdown(ssl);
        ::shutdown(SSL_get_fd(ssl), SHUT_WR);
        const std::string answer = ReadAll(ssl);
        KeepSession(ssl);
        const int fd = SSL_get_fd(ssl);
        SSL_free(ssl);
        ::close(fd);
        return answer;
    }

private:
    static int Connect(int port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const timeval limit{kClientLimitSeconds, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        Fuzz::Require(Fuzz::ConnectLoopback(fd, port, kClientLimitSeconds * 1000),
                      "the server takes a connection after every input");
        return fd;
    }

    static void WriteAll(SSL* ssl, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const char* from = bytes.data() + sent;
            const int size = static_cast<int>(bytes.size() - sent);
            const int n = Uninterrupted(ssl, [=] { return SSL_write(ssl, from, size); });
            if (n <= 0) return;  // the server may hang up before reading it all
            sent += static_cast<std::size_t>(n);
        }
    }

    static std::string ReadAll(SSL* ssl) {
        std::string answer;
        char buffer[4096];
        int n;
        while ((n = Uninterrupted(ssl, [&] { return SSL_read(ssl, buffer, sizeof buffer); })) > 0)
            answer.append(buffer, static_cast<std::size_t>(n));
        // A blocking read that ends wanting more ran into the time limit of the socket.
        const int error = SSL_get_error(ssl, n);
        Fuzz::Require(error != SSL_ERROR_WANT_READ && !(error == SSL_ERROR_SYSCALL && errno == EAGAIN),
                      "the server closes a connection once its client has finished");
        return answer;
    }

    void KeepSession(SSL* ssl) {
        SSL_SESSION* session = SSL_get1_session(ssl);
        if (!session) return;
        SSL_SESSION_free(m_session);
        m_session = session;
    }

    SSL_CTX* m_context;
    SSL_SESSION* m_session = nullptr;
};

/// The status of the first final answer, past any "100 Continue": 0 when the server closed
/// before one, -1 when what it sent is not HTTP.
int FinalStatus(const std::string& answer) {
    std::size_t at = 0;
    while (at < answer.size()) {
        int status = 0;
        if (std::sscanf(answer.c_str() + at, "HTTP/1.1 %3d", &status) != 1) return -1;
        if (status >= 200) return status;
        at = answer.find("\r\n\r\n", at);
        if (at == std::string::npos) return -1;
        at += 4;
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Server server;
    static Client client;
    const std::string answer = client.Exchange(server.port, Fuzz::Text(data, size));
    const int status = FinalStatus(answer);
    Fuzz::Require(status == 0 || (status >= 200 && status < 500), "every answer is a 2xx or a 4xx");
    return 0;
}
