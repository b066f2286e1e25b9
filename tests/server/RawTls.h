#pragma once

#include <filesystem>
#include <string>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace RankingTest {

/// A socket to 127.0.0.1:port (from another loopback address when given), with a few seconds'
/// limit on each read and write; TLS once Handshake() is called. Closed when destroyed.
class RawConnection {
public:
    explicit RawConnection(int port, const std::string& sourceAddress = "");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    /// Throws when the TLS handshake fails. tls12Ciphers: offer only TLS 1.2 with these suites
    /// (OpenSSL names, ':' between them); empty offers what OpenSSL offers by default.
    void Handshake(const std::filesystem::path& ca, const std::string& tls12Ciphers = "");
    /// Sends the bytes (through TLS after a handshake); answers false when the server hung up.
    bool Write(const std::string& bytes);
    /// Everything the server sends until it closes.
    std::string ReadUntilClosed();
    /// What one read gets: empty when the server closed or sent nothing within the limit.
    std::string ReadSome();
    /// The server closed or reset its end (checked without waiting).
    bool ClosedByServer() const;
    int Fd() const { return m_fd; }
    /// The TLS version agreed, such as "TLSv1.3".
    std::string Protocol() const;

private:
    int m_fd = -1;
    SSL_CTX* m_context = nullptr;
    SSL* m_ssl = nullptr;
};

/// Sends these exact bytes to 127.0.0.1:port over TLS (verified against ca) and answers what the
/// server sent back before it closed the connection; a stalled exchange ends after a few seconds.
/// Throws when the TLS handshake fails.
std::string ExchangeRaw(int port, const std::filesystem::path& ca, const std::string& bytes);

/// The same without TLS: plain bytes to the TLS port.
std::string ExchangePlain(int port, const std::string& bytes);

/// The status of a raw HTTP answer, or 0 when there is none.
int StatusOf(const std::string& answer);

}  // namespace RankingTest
