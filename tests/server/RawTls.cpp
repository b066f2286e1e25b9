#include "RawTls.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace RankingTest {
namespace {

constexpr int IO_LIMIT_SECONDS = 4;

struct Connection {
    int fd = -1;
    SSL_CTX* context = nullptr;
    SSL* ssl = nullptr;

    ~Connection() {
        if (ssl) {
            SSL_free(ssl);
        }
        if (context) {
            SSL_CTX_free(context);
        }
        if (fd >= 0) {
            close(fd);
        }
    }
};

void ConnectSocket(Connection& connection, int port) {
    connection.fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    timeval limit{IO_LIMIT_SECONDS, 0};
    setsockopt(connection.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(connection.fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(connection.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot connect to the server");
    }
}

void Handshake(Connection& connection, const std::filesystem::path& ca) {
    connection.context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_load_verify_locations(connection.context, ca.c_str(), nullptr);
    SSL_CTX_set_verify(connection.context, SSL_VERIFY_PEER, nullptr);
    connection.ssl = SSL_new(connection.context);
    SSL_set_fd(connection.ssl, connection.fd);
    if (SSL_connect(connection.ssl) != 1) {
        throw std::runtime_error("TLS handshake failed");
    }
}

void WriteAll(SSL* ssl, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        int n = SSL_write(ssl, bytes.data() + sent, static_cast<int>(std::min<std::size_t>(bytes.size() - sent, 16384)));
        if (n <= 0) {
            return; // the server hung up early, which it may
        }
        sent += static_cast<std::size_t>(n);
    }
}

std::string ReadUntilClosed(SSL* ssl) {
    std::string answer;
    char buffer[4096];
    int n;
    while ((n = SSL_read(ssl, buffer, sizeof buffer)) > 0) {
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    return answer;
}

} // namespace

std::string ExchangeRaw(int port, const std::filesystem::path& ca, const std::string& bytes) {
    Connection connection;
    ConnectSocket(connection, port);
    Handshake(connection, ca);
    WriteAll(connection.ssl, bytes);
    return ReadUntilClosed(connection.ssl);
}

std::string ExchangePlain(int port, const std::string& bytes) {
    Connection connection;
    ConnectSocket(connection, port);
    send(connection.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[4096];
    ssize_t n;
    while ((n = recv(connection.fd, buffer, sizeof buffer, 0)) > 0) {
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    return answer;
}

int StatusOf(const std::string& answer) {
    int status = 0;
    std::sscanf(answer.c_str(), "HTTP/1.1 %3d", &status);
    return status;
}

} // namespace RankingTest
