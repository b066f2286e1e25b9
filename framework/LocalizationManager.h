#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"

namespace Zarvo {

/// One entry of a text file: {"key": ..., "value": ...}.
struct LocalizationItem {
    std::string key;
    std::string value;
};

/// A whole text file: {"items": [...]}, entries in file order.
struct LocalizationData {
    std::vector<LocalizationItem> items;
};

/// How a culture writes numbers: its name and its thousands separator.
struct CultureInfo {
    std::string name;
    std::string groupSeparator;

    static const CultureInfo& EnUS();
    /// Groups with the no-break space U+00A0.
    static const CultureInfo& FrFR();

    /// `value` in groups of three digits from the right, no decimals, "-" when negative.
    std::string FormatN0(int value) const;
};

/// The text table of the process: English, or French on French devices. The first
/// component created loads it; its state is shared by every instance.
class LocalizationManager : public Engine::Component {
public:
    void Awake() override { Init(); }

    /// Chooses the language and loads its table, once per process.
    static void Init();
    /// Replaces the table with the file "Localization/" + `fileName` ("en" or "fr").
    static void LoadLocalizedText(const std::string& fileName);
    /// The display text of `key`, or `key` itself (with a warning) when the table lacks it.
    static std::string GetLocalizedValue(const std::string& key);
    static bool GetIsReady() { return isReady; }
    /// `_originalValue` with thousands grouping in the chosen language.
    static std::string FormatInteger(int _originalValue);

private:
    static void EnsureLoaded();
    static bool AddItems(const LocalizationData& data, const std::string& path);

    static inline std::optional<std::unordered_map<std::string, std::string>> localizedText;
    static inline bool isReady = false;
    static inline CultureInfo s_cultureInfo = CultureInfo::EnUS();
};

}  // namespace Zarvo
