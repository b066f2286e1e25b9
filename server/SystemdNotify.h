#pragma once

#include <string_view>

namespace PelotrixRanking {

/// Tells systemd (Type=notify) about the service's state through $NOTIFY_SOCKET; does nothing
/// when the server was not started by systemd.
void NotifySystemd(std::string_view state);

}  // namespace PelotrixRanking
