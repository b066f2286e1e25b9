#pragma once

#include <openssl/ssl.h>

namespace PelotrixRanking {

/// TLS session tickets with keys of our own, made at random and rotated: a phone that comes back
/// within a key's life resumes its session (no certificate, no key exchange signature) instead of a
/// full handshake. Each key encrypts new tickets for ROTATION and is accepted for one more, so no
/// ticket outlives two rotations. The keys live only in this process.
class SessionTickets {
public:
    /// Makes the context issue and accept our tickets (one per handshake).
    static void Install(SSL_CTX* context);
};

}  // namespace PelotrixRanking
