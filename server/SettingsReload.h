#pragma once

#include "server/LiveSettings.h"

#include <string>
#include <vector>

namespace PelotrixRanking {

/// What SIGHUP does: reads the command line's config file, the certificate and the key again.
/// Connections accepted from then on, and every request, get the new settings. What is fixed at
/// start (where to listen, the store and data folder, the threads, the web root, the largest
/// upload, body and file, the standings' age) stays until the next start, as the log says.
/// Settings that cannot be used are logged and the running ones stay.
class SettingsReload {
public:
    /// args: the command line the server started with.
    SettingsReload(std::vector<std::string> args, LiveSettings& settings);

    /// Answers whether the new settings are in force.
    bool Run();

private:
    bool Reload();

    std::vector<std::string> m_args;
    LiveSettings& m_settings;
};

}  // namespace PelotrixRanking
