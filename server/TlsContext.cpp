#include "server/TlsContext.h"

#include <openssl/ssl.h>
#include <stdexcept>

namespace PelotrixRanking {
namespace {

namespace ssl = boost::asio::ssl;

// 1.3 keeps OpenSSL's own suites, all of which are AEADs.
constexpr const char* TLS12_SUITES =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:"
    "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";
constexpr const char* GROUPS = "X25519:prime256v1:secp384r1";

}  // namespace

std::shared_ptr<ssl::context> MakeTlsContext(const ServerOptions& options) {
    auto tls = std::make_shared<ssl::context>(ssl::context::tls_server);
    tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                     ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    SSL_CTX* native = tls->native_handle();
    SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
    SSL_CTX_set_cipher_list(native, TLS12_SUITES);
    SSL_CTX_set1_groups_list(native, GROUPS);
    boost::system::error_code error;
    tls->use_certificate_chain_file(options.certificate.string(), error);
    if (!error) {
        tls->use_private_key_file(options.key.string(), ssl::context::pem, error);
    }
    if (error || SSL_CTX_check_private_key(native) != 1) {
        throw std::runtime_error("cannot load the certificate " + options.certificate.string() + " or the key " +
                                 options.key.string());
    }
    return tls;
}

}  // namespace PelotrixRanking
