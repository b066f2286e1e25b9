/*
 * Loads one text table and one number culture on first need, whether from a component's Awake or
 * from an early lookup. Two static states steer this: `localizedText` holding a value means a load
 * was attempted, while `isReady` means the result is final. A missing or unparsable file ends as
 * an empty, ready table. A repeated key leaves a partial table that is not ready, so lookups use
 * it while a later Init loads again.
 */
#include "framework/LocalizationManager.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/Device.h"
#include "platform/services/Resources.h"

namespace Zarvo {

// A missing field keeps its default instead of failing: an item without "value" loads with empty
// text. A field of the wrong type still throws.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LocalizationItem, key, value)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LocalizationData, items)

const CultureInfo& CultureInfo::EnUS() {
    static const CultureInfo culture{"en-US", ","};
    return culture;
}

const CultureInfo& CultureInfo::FrFR() {
    static const CultureInfo culture{"fr-FR", "\u00A0"};
    return culture;
}

std::string CultureInfo::FormatN0(int value) const {
    // Through 64 bits, so the most negative int keeps its digits.
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    const std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 gets one at i
        // = 1 (6 left) and i = 4 (3 left), giving "1,234,567". The test on i keeps 123 from
        // starting with a separator.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += groupSeparator;
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

void LocalizationManager::Init() {
    if (isReady) return;
    s_cultureInfo = CultureInfo::EnUS();
    if (Engine::Device::SystemLanguageIsFrench()) {
        s_cultureInfo = CultureInfo::FrFR();
        LoadLocalizedText("fr");
    } else {
        LoadLocalizedText("en");
    }
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    // Drops any earlier table and gives the optional a value before anything can fail; otherwise
    // EnsureLoaded would read the file again at each lookup.
    localizedText.emplace();
    const std::string path = "Localization/" + fileName;
    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) {
        Engine::Log::Error("Cannot find file: " + path);
        isReady = true;
        return;
    }
    LocalizationData data;
    try {
        data = nlohmann::json::parse(*text).get<LocalizationData>();
    } catch (const nlohmann::json::exception& e) {
        // A broken file is treated like a missing one: an empty table, never a crash.
        Engine::Log::Error("Cannot read file: " + path + " (" + e.what() + ")");
        isReady = true;
        return;
    }
    if (!AddItems(data, path)) return;
    Engine::Log::Info("Data loaded, dictionary contains: " + std::to_string(localizedText->size()) + " entries");
    isReady = true;
}

bool LocalizationManager::AddItems(const LocalizationData& data, const std::string& path) {
    for (const LocalizationItem& item : data.items) {
        if (!localizedText->emplace(item.key, item.value).second) {
            // The entries before stay; not ready, so the next text-table component tries again.
            Engine::Log::Error("Repeated key in " + path + ": " + item.key);
            return false;
        }
    }
    return true;
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) {
    EnsureLoaded();
    if (auto it = localizedText->find(key); it != localizedText->end()) return it->second;
    Engine::Log::Warning("Missing loca string: " + key);
    return key;
}

std::string LocalizationManager::FormatInteger(int _originalValue) {
    // The culture is chosen in Init, so without this an early call on a French device would group
    // the en-US way.
    EnsureLoaded();
    return s_cultureInfo.FormatN0(_originalValue);
}

void LocalizationManager::EnsureLoaded() {
    // A screen may ask before any text-table component was created: load now rather than show keys.
    if (!localizedText) Init();
}

}  // namespace Zarvo
