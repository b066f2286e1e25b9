#pragma once
#include <memory>
#include <string>

#include "platform/services/Preferences.h"

namespace Engine {

/// The device's durable preferences store for the data folder `folder`: an SQLite
/// file there on desktop, the browser's localStorage in the web build.
std::unique_ptr<Preferences> OpenPreferencesStore(const std::string& folder);

}  // namespace Engine
