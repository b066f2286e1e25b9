#pragma once

#include "server/AddressRange.h"
#include "server/PointsBudget.h"
#include "server/ServerOptions.h"

#include <boost/asio/ssl/context.hpp>
#include <memory>
#include <mutex>

namespace PelotrixRanking {

/// The options with what is made from them, made together so a reload replaces all or nothing.
struct Settings {
    ServerOptions options;
    AddressRanges proxies;
    std::shared_ptr<boost::asio::ssl::context> tls;

    /// Throws UsageError for a proxy block that is none, std::runtime_error for a certificate or
    /// key that cannot be loaded.
    static std::shared_ptr<const Settings> Make(const ServerOptions& options);
    PointsLimits Points() const { return {options.pointsBurst, options.pointsPerSecond}; }
};

/// The settings in force, which a reload replaces while the server runs. Readers keep the
/// settings they took for as long as they use them (a connection: its whole life). Thread-safe.
class LiveSettings {
public:
    explicit LiveSettings(std::shared_ptr<const Settings> first);

    std::shared_ptr<const Settings> Current() const;
    void Replace(std::shared_ptr<const Settings> next);

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const Settings> m_current;
};

}  // namespace PelotrixRanking
