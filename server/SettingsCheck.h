#pragma once

#include "server/ServerOptions.h"

namespace PelotrixRanking {

/// Everything the server can know is wrong before it serves: the certificate and key (read as
/// the server's user reads them), the store's address and folder, the proxy ranges and the web
/// root. Creates no file; throws UsageError with the reason.
void CheckSettings(const ServerOptions& options);

}  // namespace PelotrixRanking
