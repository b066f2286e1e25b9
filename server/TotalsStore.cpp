#include "server/TotalsStore.h"

#include "server/PostgresStore.h"
#include "server/ServerOptions.h"
#include "server/SqliteStore.h"

namespace PelotrixRanking {

std::unique_ptr<TotalsStore> OpenStore(const std::string& url, std::chrono::milliseconds answerWithin) {
    if (url.starts_with("sqlite:") && url.size() > 7) {
        return std::make_unique<SqliteStore>(url.substr(7));
    }
    if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
        return std::make_unique<PostgresStore>(url, answerWithin);
    }
    throw UsageError("--store wants sqlite:PATH or postgresql://..., not '" + url + "'");
}

}  // namespace PelotrixRanking
