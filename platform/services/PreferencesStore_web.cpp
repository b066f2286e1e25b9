#include "platform/services/PreferencesStore.h"
#include "platform/services/web/LocalStoragePreferences.h"

namespace Engine {

// One item per data folder, so two folders of the same page keep apart.
std::unique_ptr<Preferences> OpenPreferencesStore(const std::string& folder) {
    return std::make_unique<LocalStoragePreferences>("pelotrix.prefs:" + folder);
}

}  // namespace Engine
