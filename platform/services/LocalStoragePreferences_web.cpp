/*
 * Loads a preferences store from one localStorage item and writes it back whole. The constructor
 * parses the item into m_values; from then on Commit serialises all of m_values whenever m_dirty
 * is not empty. Two small JavaScript functions do the storage access and turn browser exceptions
 * into null or false, so the C++ side only checks results.
 */
#include "platform/services/LocalStoragePreferences.h"

#include <emscripten.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

// The item's text (malloc'ed, freed by the caller), or null when absent or unreadable.
// clang-format off
EM_JS(char*, ReadItem, (const char* name), {
    let text = null;
    try {
        text = localStorage.getItem(UTF8ToString(name));
    } catch (e) {
        console.error("localStorage unreadable: " + e);
    }
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

// False when the browser refuses (storage full, disabled).
// clang-format off
EM_JS(bool, WriteItem, (const char* name, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return true;
    } catch (e) {
        console.error("localStorage refused a write: " + e);
        return false;
    }
});
// clang-format on

std::optional<std::string> Read(const std::string& name) {
    // The buffer comes from _malloc on the JavaScript side, so it is copied into a string and then
    // released with free.
    char* text = ReadItem(name.c_str());
    if (!text) return std::nullopt;
    std::string copy = text;
    std::free(text);
    return copy;
}

// The kind is stored beside the value so that reading restores the same variant type, whatever
// form the number has in JSON.
nlohmann::json Entry(const Preferences::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return {{"kind", "int"}, {"value", *i}};
    if (const float* f = std::get_if<float>(&value)) return {{"kind", "float"}, {"value", *f}};
    return {{"kind", "string"}, {"value", std::get<std::string>(value)}};
}

std::optional<Preferences::Value> ValueOf(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("kind") || !entry.contains("value")) return std::nullopt;
    const nlohmann::json& kind = entry["kind"];
    const nlohmann::json& value = entry["value"];
    // The range is checked before the conversion, because get<int> would silently cut a number
    // such as 3000000000 down to another value.
    if (kind == "int" && value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max())
        return Preferences::Value(value.get<int>());
    // Whole numbers are accepted too, so a float stored as 2 is still read.
    if (kind == "float" && value.is_number()) return Preferences::Value(value.get<float>());
    if (kind == "string" && value.is_string()) return Preferences::Value(value.get<std::string>());
    return std::nullopt;
}

}  // namespace

LocalStoragePreferences::LocalStoragePreferences(std::string item) : m_item(std::move(item)) {
    const std::optional<std::string> text = Read(m_item);
    // An absent item is a normal first start: the store stays empty and nothing is written until a
    // Commit has changes.
    if (!text || Parse(*text)) return;
    Log::Error("Preferences store unreadable, starting a fresh one: " + m_item);
    m_values.clear();
    // The copy has to be made before the item is overwritten with an empty object below.
    MoveAside(*text);
    WriteItem(m_item.c_str(), "{}");
}

// Writes changes still pending. The call resolves to this class's Commit, and the base's m_values
// and m_dirty are still alive at this point.
LocalStoragePreferences::~LocalStoragePreferences() { Commit(); }

bool LocalStoragePreferences::Parse(const std::string& text) {
    // Parsing without exceptions gives a discarded value for bad JSON, which is no object and so
    // fails the next check.
    const nlohmann::json all = nlohmann::json::parse(text, nullptr, false);
    if (!all.is_object()) return false;
    for (const auto& [key, entry] : all.items()) {
        // One bad entry costs only itself. It is not in m_values, so the next Commit that writes
        // leaves it out of the item.
        if (std::optional<Value> value = ValueOf(entry)) m_values[key] = std::move(*value);
        else Log::Warning("Preferences store: unreadable value under key " + key);
    }
    return true;
}

void LocalStoragePreferences::Commit() {
    // m_dirty only decides whether to write; the item is always rebuilt from every value, since it
    // is replaced as a whole.
    if (m_dirty.empty()) return;
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, value] : m_values) all[key] = Entry(value);
    // Keep the changes pending when the browser refuses: the next frame tries again.
    if (WriteItem(m_item.c_str(), all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str()))
        m_dirty.clear();
    else Log::Error("Preferences store: commit failed: " + m_item);
}

void LocalStoragePreferences::MoveAside(const std::string& text) {
    // localStorage has no rename, so the text is written again under a second name that carries
    // the time in seconds.
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string aside = m_item + ".corrupt-" + std::to_string(stamp);
    if (WriteItem(aside.c_str(), text.c_str())) Log::Error("Preferences store moved aside as " + aside);
    else Log::Error("Preferences store: cannot move aside " + m_item);
}

}  // namespace Engine
