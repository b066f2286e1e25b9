#pragma once

#include "server/ServerOptions.h"

#include <boost/asio/ssl/context.hpp>

namespace PelotrixRanking {

/// The server's TLS 1.2+ context with the certificate chain and key of `options`; throws
/// UsageError naming the file and the reason when one cannot be read or they do not match.
boost::asio::ssl::context MakeTlsContext(const ServerOptions& options);

}  // namespace PelotrixRanking
