/*
 * Opens the durable preferences as an SQLite store, in prefs.sqlite inside the given folder.
 */
#include "platform/services/PreferencesStore.h"

#include "platform/services/desktop/SqlitePreferences.h"

namespace Engine {

std::unique_ptr<Preferences> OpenPreferencesStore(const std::string& folder) {
    return std::make_unique<SqlitePreferences>(folder + "/prefs.sqlite");
}

}  // namespace Engine
