#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

/// The key-value preferences store. Every change is visible at once; changes are
/// made durable by Commit, which the application calls once at the end of each frame.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    virtual ~Preferences() = default;

    bool HasKey(const std::string& key) const { return m_values.count(key) > 0; }
    /// The stored value, or `fallback` when absent or of another kind (with a warning).
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value) { Put(key, value); }
    void SetFloat(const std::string& key, float value) { Put(key, value); }
    void SetString(const std::string& key, const std::string& value) { Put(key, value); }
    void DeleteKey(const std::string& key);

    /// Writes the changes made since the last commit; cheap when there are none.
    virtual void Commit() { m_dirty.clear(); }

    /// A stored number as the kind it was saved as, when it converts exactly (an int kept as 769.0
    /// is 769); nothing when it would be rounded or wrapped. The durable stores read with these.
    static std::optional<int> ExactInt(long long value);
    static std::optional<int> ExactInt(double value);
    static std::optional<float> ExactFloat(long long value);

    /// The current engine's store: an in-memory one until another is installed (the one
    /// in use committed first).
    static Preferences& Store();
    static void Install(std::unique_ptr<Preferences> store);

protected:
    template <class T>
    T Get(const std::string& key, const T& fallback) const;
    void Put(const std::string& key, Value value);

    std::map<std::string, Value> m_values;
    std::map<std::string, bool> m_dirty;  // key -> still present (false: deleted)
};

/// Preferences kept in memory only, for unit tests.
using MemoryPreferences = Preferences;

}  // namespace Engine
