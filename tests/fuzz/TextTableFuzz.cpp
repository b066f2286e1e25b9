// Text tables as a broken install or a bad edit may leave them: loading never crashes, and a
// well-formed table answers each of its keys with its value.
#include <nlohmann/json.hpp>
#include <set>

#include "FuzzSupport.h"
#include "framework/LocalizationManager.h"
#include "platform/engine/Log.h"
#include "platform/services/Resources.h"

namespace {

using nlohmann::json;
using Zarvo::LocalizationManager;

bool IsTextPair(const json& item) {
    return item.is_object() && item.contains("key") && item["key"].is_string() && item.contains("value") &&
           item["value"].is_string();
}

/// The items of a table whose every entry is a key and a value, keys unique; else none.
const json* WellFormedItems(const json& table) {
    if (!table.is_object() || !table.contains("items") || !table["items"].is_array()) return nullptr;
    std::set<std::string> keys;
    for (const json& item : table["items"])
        if (!IsTextPair(item) || !keys.insert(item["key"].get<std::string>()).second) return nullptr;
    return &table["items"];
}

const std::string& ResourceRoot() {
    static const std::string root = [] {
        Engine::Log::SetConsole(false);
        return Fuzz::ScratchDir() + "/resources";
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text = Fuzz::Text(data, size);
    Fuzz::WriteFile(ResourceRoot() + "/Localization/fuzz.json", text);
    Engine::Resources::SetRoot(ResourceRoot());  // also forgets the text read for the last input
    LocalizationManager::LoadLocalizedText("fuzz");

    const json table = json::parse(text, nullptr, false);
    if (const json* items = WellFormedItems(table))
        for (const json& item : *items) {
            const std::string key = item["key"], value = item["value"];
            Fuzz::Require(LocalizationManager::GetLocalizedValue(key) == value,
                          "every key of a well-formed table reads as its value");
        }
    return 0;
}
