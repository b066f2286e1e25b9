#include "server/SessionTickets.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <array>
#include <chrono>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace PelotrixRanking {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto ROTATION = std::chrono::hours(6);

struct TicketKey {
    std::array<unsigned char, 16> name;
    std::array<unsigned char, 32> cipherKey;
    std::array<unsigned char, 32> macKey;
    Clock::time_point made;
};

/// The key that encrypts new tickets and the one before it; shared by every connection thread.
class TicketKeys {
public:
    TicketKeys() { m_current = Fresh(); }

    /// The key for a new ticket, rotated when it is due.
    TicketKey Current() {
        std::lock_guard lock(m_mutex);
        if (Clock::now() - m_current.made >= ROTATION) {
            m_previous = m_current;
            m_current = Fresh();
        }
        return m_current;
    }

    /// The key a ticket names, if still accepted; `renew` when a newer key should replace it.
    bool Find(const unsigned char* name, TicketKey& key, bool& renew) {
        std::lock_guard lock(m_mutex);
        for (const TicketKey* candidate : {&m_current, &m_previous}) {
            if (candidate->made != Clock::time_point() && Clock::now() - candidate->made < 2 * ROTATION &&
                std::memcmp(candidate->name.data(), name, candidate->name.size()) == 0) {
                key = *candidate;
                renew = candidate == &m_previous;
                return true;
            }
        }
        return false;
    }

private:
    static TicketKey Fresh() {
        TicketKey key{};
        if (RAND_bytes(key.name.data(), key.name.size()) != 1 ||
            RAND_bytes(key.cipherKey.data(), key.cipherKey.size()) != 1 ||
            RAND_bytes(key.macKey.data(), key.macKey.size()) != 1) {
            throw std::runtime_error("no random bytes for the session ticket keys");
        }
        key.made = Clock::now();
        return key;
    }

    std::mutex m_mutex;
    TicketKey m_current;
    TicketKey m_previous{};
};

TicketKeys& Keys() {
    static TicketKeys keys;
    return keys;
}

bool SetMacKey(EVP_MAC_CTX* mac, TicketKey& key) {
    char digest[] = "SHA256";
    OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_octet_string(OSSL_MAC_PARAM_KEY, key.macKey.data(), key.macKey.size()),
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    return EVP_MAC_CTX_set_params(mac, parameters) == 1;
}

// OpenSSL's ticket callback: 1 done, 2 done and issue a fresh ticket, 0 no such key (full
// handshake), -1 failure.
int TicketCallback(SSL* connection, unsigned char* name, unsigned char* iv, EVP_CIPHER_CTX* cipher, EVP_MAC_CTX* mac,
                   int encrypt) {
    TicketKey key;
    bool renew = false;
    if (encrypt) {
        key = Keys().Current();
        std::memcpy(name, key.name.data(), key.name.size());
        if (RAND_bytes(iv, EVP_MAX_IV_LENGTH) != 1 ||
            EVP_EncryptInit_ex(cipher, EVP_aes_256_cbc(), nullptr, key.cipherKey.data(), iv) != 1) {
            return -1;
        }
        return SetMacKey(mac, key) ? 1 : -1;
    }
    if (!Keys().Find(name, key, renew)) {
        return 0;
    }
    if (!SetMacKey(mac, key) || EVP_DecryptInit_ex(cipher, EVP_aes_256_cbc(), nullptr, key.cipherKey.data(), iv) != 1) {
        return -1;
    }
    // A TLS 1.3 client uses a ticket once: each resumption gets the ticket for the next one.
    return renew || SSL_version(connection) >= TLS1_3_VERSION ? 2 : 1;
}

}  // namespace

void SessionTickets::Install(SSL_CTX* context) {
    Keys();  // made now, not in the middle of a handshake
    SSL_CTX_set_tlsext_ticket_key_evp_cb(context, TicketCallback);
    SSL_CTX_set_num_tickets(context, 1);
    SSL_CTX_set_timeout(context, static_cast<long>(std::chrono::seconds(ROTATION).count()));
}

}  // namespace PelotrixRanking
