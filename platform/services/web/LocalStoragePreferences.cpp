/*
 * Loads the preferences from one localStorage item at construction and writes the whole set back
 * as JSON when something has changed. Parse fills m_values entry by entry, and Commit builds the
 * new text from m_values, so an entry that was not loaded is gone after the next write. That is
 * why the constructor calls KeepCopy before any Commit can run. m_dirty only decides whether a
 * write is due; it is emptied after the browser has accepted the text.
 */
#include "platform/services/web/LocalStoragePreferences.h"

#include <emscripten.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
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
        // getItem gives null for a missing item and can throw where storage is blocked; both end
        // as a null pointer for the caller.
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
        // setItem throws when the quota is exceeded. The catch turns that into false, so Commit
        // and KeepCopy can go on.
        localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return true;
    } catch (e) {
        console.error("localStorage refused a write: " + e);
        return false;
    }
});
// clang-format on

std::optional<std::string> Read(const std::string& name) {
    char* text = ReadItem(name.c_str());
    if (!text) return std::nullopt;
    // The buffer came from the module's own malloc, so it is copied first and then released with
    // free.
    std::string copy = text;
    std::free(text);
    return copy;
}

// Each pair of braces with a string in front becomes a member of a JSON object. A float widens to
// double without loss, so the same float can be read back.
nlohmann::json Entry(const Preferences::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return {{"kind", "int"}, {"value", *i}};
    if (const float* f = std::get_if<float>(&value)) return {{"kind", "float"}, {"value", *f}};
    return {{"kind", "string"}, {"value", std::get<std::string>(value)}};
}

// Numbers of the other kind are taken when they convert exactly, as in the desktop store.
std::optional<Preferences::Value> IntOf(const nlohmann::json& value) {
    std::optional<int> v;
    // Checked first because a large unsigned number would wrap in the signed read below:
    // 18446744073709551615 would arrive as -1.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    // is_number_integer is also true for unsigned numbers, which the check above has already
    // limited.
    if (value.is_number_integer()) v = Preferences::ExactInt(value.get<long long>());
    else if (value.is_number_float()) v = Preferences::ExactInt(value.get<double>());
    if (!v) return std::nullopt;
    return *v;
}

std::optional<Preferences::Value> FloatOf(const nlohmann::json& value) {
    std::optional<float> v;
    // The limit is that of long long, not of int: it only prevents wrapping, and ExactFloat judges
    // the rest.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<long long>::max()))
        return std::nullopt;
    if (value.is_number_integer()) v = Preferences::ExactFloat(value.get<long long>());
    else if (value.is_number_float() && std::fabs(value.get<double>()) <= FLT_MAX) v = value.get<float>();
    if (!v) return std::nullopt;
    return *v;
}

std::optional<Preferences::Value> ValueOf(const nlohmann::json& entry) {
    // Both members must be known to exist, since operator[] on a const JSON object is undefined
    // for a missing key.
    if (!entry.is_object() || !entry.contains("kind") || !entry.contains("value")) return std::nullopt;
    const nlohmann::json& kind = entry["kind"];
    const nlohmann::json& value = entry["value"];
    // A kind that is not a string compares unequal to all three names and falls through to
    // nothing.
    if (kind == "int") return IntOf(value);
    if (kind == "float") return FloatOf(value);
    if (kind == "string" && value.is_string()) return Preferences::Value(value.get<std::string>());
    return std::nullopt;
}

}  // namespace

LocalStoragePreferences::LocalStoragePreferences(std::string item) : m_item(std::move(item)) {
    const std::optional<std::string> text = Read(m_item);
    if (!text) return;
    // Parse succeeds even when single entries fail; this count tells a partly readable store from
    // a fully readable one.
    int unreadable = 0;
    if (Parse(*text, unreadable)) {
        // The game writes its own value over one it could not read: the original stays in a copy.
        if (unreadable == 0) return;
        if (const auto copy = KeepCopy(*text))
            Log::Error("Preferences store: " + std::to_string(unreadable) +
                       " values cannot be read; the store is kept as " + *copy);
        return;
    }
    Log::Error("Preferences store unreadable, starting a fresh one: " + m_item);
    m_values.clear();
    if (const auto aside = KeepCopy(*text)) Log::Error("Preferences store moved aside as " + *aside);
    // Leaves a valid empty object in place, so the next start does not find the same broken text
    // and set it aside again.
    WriteItem(m_item.c_str(), "{}");
}

// The last chance for pending changes: if the browser refuses this write too, they are lost with
// the object.
LocalStoragePreferences::~LocalStoragePreferences() { Commit(); }

bool LocalStoragePreferences::Parse(const std::string& text, int& unreadable) {
    // With exceptions off, broken text yields a discarded value, which is not an object, so it
    // fails the next test like a bare array or number.
    const nlohmann::json all = nlohmann::json::parse(text, nullptr, false);
    if (!all.is_object()) return false;
    for (const auto& [key, entry] : all.items()) {
        if (std::optional<Value> value = ValueOf(entry)) {
            // Stored directly, without marking the key in m_dirty: loading alone causes no write.
            m_values[key] = std::move(*value);
            continue;
        }
        ++unreadable;
        Log::Warning("Preferences store: unreadable value under key " + key);
    }
    return true;
}

void LocalStoragePreferences::Commit() {
    if (m_dirty.empty()) return;
    // The item is replaced as a whole, so unchanged values must be included. The replace handler
    // in the dump puts a substitute character for invalid UTF-8, where the default one would
    // throw.
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, value] : m_values) all[key] = Entry(value);
    // Keep the changes pending when the browser refuses: the next frame tries again, without a
    // word until it works.
    if (WriteItem(m_item.c_str(), all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str())) {
        if (m_commitFailing) Log::Info("Preferences store: the pending changes are saved");
        m_commitFailing = false;
        m_dirty.clear();
        return;
    }
    // Logged for the first failure of a row only; m_commitFailing is reset by the next success.
    if (!m_commitFailing) Log::Error("Preferences store: commit failed, keeping the changes: " + m_item);
    m_commitFailing = true;
}

std::optional<std::string> LocalStoragePreferences::KeepCopy(const std::string& text) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string aside = m_item + ".corrupt-" + std::to_string(stamp);
    if (WriteItem(aside.c_str(), text.c_str())) return aside;
    Log::Error("Preferences store: cannot keep a copy of " + m_item);
    return std::nullopt;
}

}  // namespace Engine
