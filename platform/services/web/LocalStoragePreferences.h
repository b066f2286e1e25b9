#pragma once
#include <optional>
#include <string>

#include "platform/services/Preferences.h"

namespace Engine {

/// Preferences in the browser's localStorage, as one JSON item
/// {"key": {"kind": "int" | "float" | "string", "value": ...}, ...}. A localStorage
/// write is done when it returns and outlives the tab, so each Commit is durable at
/// once; rewriting the one item makes a frame's changes land together or not at all.
/// An unreadable item is kept aside under "<item>.corrupt-<seconds>" and the store
/// starts clean; an item with values it cannot read is copied there before it is rewritten.
class LocalStoragePreferences : public Preferences {
public:
    explicit LocalStoragePreferences(std::string item);
    ~LocalStoragePreferences() override;
    void Commit() override;

private:
    bool Parse(const std::string& text, int& unreadable);
    /// The copy's item name, or nothing (logged) when the browser refuses it.
    std::optional<std::string> KeepCopy(const std::string& text);

    std::string m_item;
    bool m_commitFailing = false;
};

}  // namespace Engine
