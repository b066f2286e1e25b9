/*
 * Builds the server's TLS context from the options: protocol floor, suites, groups and session
 * tickets first, then the certificate chain and its key. Each file is opened once beforehand for a
 * clear message about access; what OpenSSL itself rejects is reported with the reason from its
 * error queue. Any failure to load throws UsageError, so no context without a matching pair is
 * returned.
 */
#include "server/TlsContext.h"

#include "server/SessionTickets.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace PelotrixRanking {
namespace {

namespace ssl = boost::asio::ssl;

// 1.3 keeps OpenSSL's own suites, all of which are AEADs.
constexpr const char* TLS12_SUITES =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:"
    "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";
// The key exchange groups, in order of preference.
constexpr const char* GROUPS = "X25519:prime256v1:secp384r1";

// OpenSSL's reasons are cryptic for the common case, a file the user cannot read: say that.
void CheckReadable(const char* what, const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw UsageError(std::string("cannot load the ") + what + " " + file.string() + ": " + std::strerror(errno));
    }
}

std::string OpenSslReason() {
    char text[256] = "no reason given";
    // Takes the oldest error in this thread's queue and drops the rest, so they cannot turn up in
    // a later message. An empty queue leaves the default text.
    if (unsigned long code = ERR_get_error()) {
        ERR_error_string_n(code, text, sizeof text);
    }
    ERR_clear_error();
    return text;
}

}  // namespace

std::shared_ptr<ssl::context> MakeTlsContext(const ServerOptions& options) {
    auto tls = std::make_shared<ssl::context>(ssl::context::tls_server);
    tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                     ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    SSL_CTX* native = tls->native_handle();
    SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
    // Applies to TLS 1.2 and below only; 1.3 suites are configured separately.
    SSL_CTX_set_cipher_list(native, TLS12_SUITES);
    SSL_CTX_set1_groups_list(native, GROUPS);
    SessionTickets::Install(native);  // the keys outlive a reload's new context
    CheckReadable("certificate", options.certificate);
    CheckReadable("key", options.key);
    // Errors left by earlier calls would otherwise be reported as the reason for a failure below.
    ERR_clear_error();
    if (SSL_CTX_use_certificate_chain_file(native, options.certificate.c_str()) != 1) {
        throw UsageError("cannot load the certificate " + options.certificate.string() + ": " + OpenSslReason());
    }
    // The certificate must be loaded first, since the key is checked against it.
    if (SSL_CTX_use_PrivateKey_file(native, options.key.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(native) != 1) {
        throw UsageError("cannot load the certificate " + options.certificate.string() + " with the key " +
                         options.key.string() + ": " + OpenSslReason());
    }
    return tls;
}

}  // namespace PelotrixRanking
