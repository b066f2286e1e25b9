#include "platform/services/LocalStoragePreferences.h"
#include "platform/services/PreferencesStore.h"

namespace Engine {

// One item per data folder, so two folders of the same page keep apart.
std::unique_ptr<Preferences> OpenPreferencesStore(const std::string& folder) {
    return std::make_unique<LocalStoragePreferences>("pelotrix.prefs:" + folder);
}

}  // namespace Engine
