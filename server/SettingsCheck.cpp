/*
 * Tries out the settings by building what depends on them, the TLS context, the proxy ranges and
 * the static files, and dropping the results; a failure shows as an exception. The SQLite file is
 * only probed for access rights.
 */
#include "server/SettingsCheck.h"

#include "server/AddressRange.h"
#include "server/StaticFiles.h"
#include "server/TlsContext.h"
#include "server/TotalsStore.h"

#include <unistd.h>
#include <filesystem>

namespace PelotrixRanking {
namespace {

// The file is read and written; a new one is made in a folder that exists or can be made.
void CheckSqliteFile(const std::filesystem::path& file) {
    if (std::filesystem::exists(file)) {
        if (access(file.c_str(), R_OK | W_OK) != 0) {
            throw UsageError("cannot read and write the store " + file.string());
        }
        return;
    }
    // Made absolute so that a bare file name gets the working directory as its parent. The loop
    // climbs to the nearest folder that exists: for /srv/a/b/x.sqlite with only /srv present, /srv
    // must be writable.
    std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
    while (!std::filesystem::exists(folder) && folder.has_relative_path()) {
        folder = folder.parent_path();
    }
    if (!std::filesystem::is_directory(folder) || access(folder.c_str(), W_OK | X_OK) != 0) {
        throw UsageError("cannot make the store " + file.string() + ": " + folder.string() +
                         " is not a writable folder");
    }
}

}  // namespace

void CheckSettings(const ServerOptions& options) {
    MakeTlsContext(options);
    const std::string url = options.StoreUrl();
    CheckStoreUrl(url);
    if (url.starts_with("sqlite:")) {
        // 7 is the length of "sqlite:".
        CheckSqliteFile(url.substr(7));
    }
    AddressRanges proxies(options.trustedProxies);
    if (!options.webRoot.empty()) {
        StaticFiles files(options.webRoot, options.maxFileBytes);
    }
}

}  // namespace PelotrixRanking
