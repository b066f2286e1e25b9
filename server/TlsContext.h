#pragma once

#include "server/ServerOptions.h"

#include <boost/asio/ssl/context.hpp>
#include <memory>

namespace PelotrixRanking {

/// The server's TLS: 1.2 or newer, 1.2 only with forward secrecy and an AEAD (Mozilla's
/// "intermediate" profile), with the certificate chain and key the options name.
/// Throws UsageError naming the file and the reason when one cannot be read or they do
/// not belong together.
std::shared_ptr<boost::asio::ssl::context> MakeTlsContext(const ServerOptions& options);

}  // namespace PelotrixRanking
