/*
 * Parses the original arguments again, which rereads the config file they name, puts back the
 * settings that are fixed at start, and swaps the result in. An exception on the way is logged and
 * leaves the running settings in place.
 */
#include "server/SettingsReload.h"

#include "server/Log.h"
#include "server/SystemdNotify.h"

#include <exception>

namespace PelotrixRanking {
namespace {

template <class T>
void Keep(const char* option, T ServerOptions::*field, const ServerOptions& running, ServerOptions& next) {
    // With 8443 running and 9000 now configured, this warns and puts 8443 back into `next`. The
    // running value never moves, so each later reload warns again while the difference lasts.
    if (!(next.*field == running.*field)) {
        Log::Warn(std::string(option) + " changed: it takes effect when the server starts again");
        next.*field = running.*field;
    }
}

// What the listening socket, the store, the service and the web files were made with.
void KeepStartSettings(const ServerOptions& running, ServerOptions& next) {
    // A new setting that is read only at start needs a line here, or the reloaded options would
    // show a value that is not in force.
    Keep("--listen", &ServerOptions::listen, running, next);
    Keep("--port", &ServerOptions::port, running, next);
    Keep("--data-dir", &ServerOptions::dataDir, running, next);
    Keep("--store", &ServerOptions::store, running, next);
    Keep("--web-root", &ServerOptions::webRoot, running, next);
    Keep("--max-file-bytes", &ServerOptions::maxFileBytes, running, next);
    Keep("--threads", &ServerOptions::threads, running, next);
    Keep("--max-points", &ServerOptions::maxPoints, running, next);
    Keep("--max-body-bytes", &ServerOptions::maxBodyBytes, running, next);
    Keep("--standings-max-age", &ServerOptions::standingsMaxAge, running, next);
}

}  // namespace

SettingsReload::SettingsReload(std::vector<std::string> args, LiveSettings& settings)
    : m_args(std::move(args)), m_settings(settings) {}

bool SettingsReload::Run() {
    NotifySystemd("RELOADING=1");
    bool reloaded = Reload();
    // Sent after a refused reload too: systemd regards the service as reloading until READY=1
    // arrives.
    NotifySystemd("READY=1");
    return reloaded;
}

bool SettingsReload::Reload() {
    try {
        ServerOptions next = ServerOptions::Parse(m_args);
        KeepStartSettings(m_settings.Current()->options, next);
        // Make finishes before Replace is called, so a throw there changes nothing.
        m_settings.Replace(Settings::Make(next));
    } catch (const std::exception& error) {
        Log::Error(std::string("reload refused, the running settings stay: ") + error.what());
        return false;
    }
    Log::Info("reloaded the config file, the certificate and the key");
    return true;
}

}  // namespace PelotrixRanking
