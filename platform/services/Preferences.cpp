/*
 * Keeps typed values in one map and, in a second, the keys touched since the last commit. Put and
 * DeleteKey update both together, so a durable store can write just the changes. The Exact
 * functions convert stored numbers only when nothing is lost.
 */
#include "platform/services/Preferences.h"

#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Engine {

Preferences& Preferences::Store() { return Runtime::Current().Store(); }

void Preferences::Install(std::unique_ptr<Preferences> store) { Runtime::Current().InstallStore(std::move(store)); }

template <class T>
T Preferences::Get(const std::string& key, const T& fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    // The kind must match exactly: an int 5 asked for as a float gives the fallback.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    Log::Warning("Preferences: value of another kind under key " + key + ", using the default");
    return fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) const { return Get<int>(key, fallback); }
float Preferences::GetFloat(const std::string& key, float fallback) const { return Get<float>(key, fallback); }
std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    return Get<std::string>(key, fallback);
}

std::optional<int> Preferences::ExactInt(long long value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return int(value);
}

std::optional<int> Preferences::ExactInt(double value) {
    constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    // The negated range test also refuses NaN, which fails every comparison.
    if (!(value >= low && value <= high) || std::trunc(value) != value) return std::nullopt;
    return int(value);
}

std::optional<float> Preferences::ExactFloat(long long value) {
    const auto f = float(value);
    // 16777217 becomes 16777216 as a float and is refused. The size test comes first because
    // values near the long long maximum round up to 2^63, which cannot be cast back.
    if (std::fabs(f) >= 0x1p63f || static_cast<long long>(f) != value) return std::nullopt;
    return f;
}

void Preferences::Put(const std::string& key, Value value) {
    m_values[key] = std::move(value);
    m_dirty[key] = true;
}

void Preferences::DeleteKey(const std::string& key) {
    // Deleting an absent key leaves nothing to commit.
    if (m_values.erase(key)) m_dirty[key] = false;
}

}  // namespace Engine
