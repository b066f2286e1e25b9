/*
 * Picks the kind of store by the prefix of its URL; OpenStore runs CheckStoreUrl first, so
 * whatever is not SQLite there is PostgreSQL.
 */
#include "server/TotalsStore.h"

#include "server/PostgresStore.h"
#include "server/ServerOptions.h"
#include "server/SqliteStore.h"

namespace PelotrixRanking {

void CheckStoreUrl(const std::string& url) {
    // "sqlite:" has 7 characters, so a longer URL is one that names a path.
    if (!(url.starts_with("sqlite:") && url.size() > 7) && !url.starts_with("postgresql://") &&
        !url.starts_with("postgres://")) {
        throw UsageError("--store wants sqlite:PATH or postgresql://..., not '" + url + "'");
    }
}

std::unique_ptr<TotalsStore> OpenStore(const std::string& url, std::chrono::milliseconds answerWithin) {
    CheckStoreUrl(url);
    if (url.starts_with("sqlite:")) {
        return std::make_unique<SqliteStore>(url.substr(7));
    }
    return std::make_unique<PostgresStore>(url, answerWithin);
}

}  // namespace PelotrixRanking
