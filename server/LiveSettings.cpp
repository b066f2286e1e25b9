/*
 * Builds immutable settings snapshots and swaps the current one under a mutex. The lock covers
 * only the pointer: a reader's shared_ptr keeps its snapshot alive after a Replace.
 */
#include "server/LiveSettings.h"

#include "server/TlsContext.h"

namespace PelotrixRanking {

std::shared_ptr<const Settings> Settings::Make(const ServerOptions& options) {
    // If any part throws, no Settings exists and the caller's current one is untouched.
    return std::make_shared<const Settings>(
        Settings{options, AddressRanges(options.trustedProxies), MakeTlsContext(options)});
}

LiveSettings::LiveSettings(std::shared_ptr<const Settings> first) : m_current(std::move(first)) {}

std::shared_ptr<const Settings> LiveSettings::Current() const {
    std::lock_guard lock(m_mutex);
    return m_current;
}

void LiveSettings::Replace(std::shared_ptr<const Settings> next) {
    std::lock_guard lock(m_mutex);
    m_current.swap(next);  // the old ones go once the lock is given back
}

}  // namespace PelotrixRanking
