#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace PelotrixRanking {

/// The database could not be opened, read or written; nothing of the failed step was kept.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Points to add to one country (an index into Countries()).
struct Score {
    std::size_t country;
    uint64_t points;
};

/// Where the countries' totals live: only the totals. One object is used by one thread at a time;
/// each thread that needs the store opens its own.
class TotalsStore {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~TotalsStore() = default;

    /// Every country's total, indexed like Countries().
    virtual std::vector<uint64_t> LoadTotals() = 0;

    /// Adds all scores in one durable transaction, at most one per country, in catalogue order;
    /// answers each country's total after it. Throws StoreError when the scores are not stored,
    /// also when that is only known by the deadline.
    virtual std::vector<uint64_t> AddScores(std::span<const Score> scores, Clock::time_point deadline) = 0;
};

/// Opens the store a URL names, creating or upgrading its schema:
/// "sqlite:PATH" or "postgresql://..." (also "postgres://..."). A database that does not answer
/// within `answerWithin` fails the call that waits for it.
/// Throws StoreError when it cannot be opened, UsageError (from ServerOptions.h) on an unknown URL.
std::unique_ptr<TotalsStore> OpenStore(const std::string& url,
                                       std::chrono::milliseconds answerWithin = std::chrono::seconds(10));

/// Throws UsageError unless the URL names a kind of store OpenStore knows; opens nothing.
void CheckStoreUrl(const std::string& url);

}  // namespace PelotrixRanking
