#include "RawTls.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace RankingTest {
namespace {

// Applies to each socket call, not to an exchange: a server sending one byte every three seconds
// keeps ReadUntilClosed() going.
constexpr int IO_LIMIT_SECONDS = 4;

sockaddr_in Loopback(const std::string& address, int port) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr);
    return socketAddress;
}

}  // namespace

RawConnection::RawConnection(int port, const std::string& sourceAddress) {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    timeval limit{IO_LIMIT_SECONDS, 0};
    // Set before connect(), which on Linux the send limit bounds as well.
    setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (!sourceAddress.empty()) {
        // Port 0 lets the kernel pick a free source port.
        sockaddr_in source = Loopback(sourceAddress, 0);
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
            // A constructor that throws gets no destructor call, so the descriptor is closed by
            // hand here and below.
            close(m_fd);
            throw std::runtime_error("cannot bind to " + sourceAddress);
        }
    }
    sockaddr_in server = Loopback("127.0.0.1", port);
    if (connect(m_fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        close(m_fd);
        throw std::runtime_error("cannot connect to the server");
    }
}

RawConnection::~RawConnection() {
    if (m_ssl) {
        SSL_free(m_ssl);
    }
    if (m_context) {
        SSL_CTX_free(m_context);
    }
    // SSL_set_fd() leaves the descriptor with the caller, so SSL_free() has not closed it.
    close(m_fd);
}

// Call it once per connection, since a second call would overwrite both pointers. They are members
// from the start, so the destructor frees them when a step here throws.
void RawConnection::Handshake(const std::filesystem::path& ca, const std::string& tls12Ciphers) {
    m_context = SSL_CTX_new(TLS_client_method());
    if (!tls12Ciphers.empty()) {
        // The cipher list does not govern TLS 1.3 suites; without this cap a 1.3 handshake would
        // ignore it.
        SSL_CTX_set_max_proto_version(m_context, TLS1_2_VERSION);
        if (SSL_CTX_set_cipher_list(m_context, tls12Ciphers.c_str()) != 1) {
            throw std::runtime_error("OpenSSL knows none of " + tls12Ciphers);
        }
    }
    SSL_CTX_load_verify_locations(m_context, ca.c_str(), nullptr);
    // Makes SSL_connect() fail when the server's certificate does not chain to ca.
    SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
    m_ssl = SSL_new(m_context);
    SSL_set_fd(m_ssl, m_fd);
    if (SSL_connect(m_ssl) != 1) {
        throw std::runtime_error("TLS handshake failed");
    }
}

std::string RawConnection::Protocol() const { return m_ssl ? SSL_get_version(m_ssl) : ""; }

bool RawConnection::Write(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // Keeps each length well inside the int SSL_write() takes: 40000 bytes go out as 16384,
        // 16384 and 7232.
        std::size_t chunk = std::min<std::size_t>(bytes.size() - sent, 16384);
        ssize_t n = m_ssl ? SSL_write(m_ssl, bytes.data() + sent, static_cast<int>(chunk))
                          : send(m_fd, bytes.data() + sent, chunk, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;  // the server hung up early, which it may
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string RawConnection::ReadUntilClosed() {
    std::string answer;
    char buffer[4096];
    ssize_t n;
    // A close, an error and an expired limit all end the loop alike; what arrived before is still
    // returned.
    while ((n = m_ssl ? SSL_read(m_ssl, buffer, sizeof buffer) : recv(m_fd, buffer, sizeof buffer, 0)) > 0) {
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    return answer;
}

std::string RawConnection::ReadSome() {
    char buffer[4096];
    ssize_t n = m_ssl ? SSL_read(m_ssl, buffer, sizeof buffer) : recv(m_fd, buffer, sizeof buffer, 0);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

bool RawConnection::ClosedByServer() const {
    pollfd ready{m_fd, POLLIN | POLLRDHUP, 0};
    if (poll(&ready, 1, 0) <= 0) {
        return false;
    }
    // POLLRDHUP shows the server's close even while unread bytes are waiting.
    if (ready.revents & (POLLRDHUP | POLLHUP | POLLERR)) {
        return true;
    }
    char byte;
    // Peeking leaves the byte in place for a later read; EAGAIN only means that nothing is there
    // yet.
    ssize_t n = recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN);
}

std::string ExchangeRaw(int port, const std::filesystem::path& ca, const std::string& bytes) {
    RawConnection connection(port);
    connection.Handshake(ca);
    // The result is ignored because a server may answer and hang up before taking all the bytes,
    // and that answer is still wanted.
    connection.Write(bytes);
    return connection.ReadUntilClosed();
}

std::string ExchangePlain(int port, const std::string& bytes) {
    RawConnection connection(port);
    connection.Write(bytes);
    return connection.ReadUntilClosed();
}

int StatusOf(const std::string& answer) {
    int status = 0;
    // Without a match status keeps its 0; "HTTP/1.1 431 ..." gives 431.
    std::sscanf(answer.c_str(), "HTTP/1.1 %3d", &status);
    return status;
}

}  // namespace RankingTest
