/*
 * Answers where a UI element goes, how large its text is and what colour it has, by looking up its
 * path in JSON. Opening a layout makes it the current one and fetches two sets of entries, the
 * resource file's and the built-in copy's; closing it brings back the one open before. A query
 * turns the element into a path, Field looks that path up in the file's entries and then in the
 * built-in ones, and a reader function checks the value. A reader returns nullopt for a value it
 * refuses, which sends Field on to the built-in copy.
 */
#include "scenes/Layout.h"

#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/Resources.h"
#include "scenes/BuiltInLayouts.h"
#include "scenes/Palette.h"

namespace UiKit {

using nlohmann::json;

/// A layout's entries: by exact path, and those with "*" split into their names.
struct Layout::Entries {
    json exact = json::object();
    std::vector<std::pair<std::vector<std::string>, json>> patterns;
};

namespace {

Layout* s_current = nullptr;

// Keeps empty names, so the count is the number of slashes plus one: "a//b" gives three names, and
// an empty path gives one empty name.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
        names.push_back(path.substr(start, slash - start));
    names.push_back(path.substr(start));
    return names;
}

/// The entries of a layout's text; none, with `error` said, when it is not an object.
std::shared_ptr<const Layout::Entries> Parse(std::string_view text, std::string& error) {
    // With exceptions off, bad text gives a discarded value, which is not an object either, so the
    // one test below covers both failures.
    json document = json::parse(text, nullptr, false);
    if (!document.is_object()) {
        error = document.is_discarded() ? "is not JSON" : "is not a JSON object";
        return nullptr;
    }
    auto entries = std::make_shared<Layout::Entries>();
    for (auto& [path, entry] : document.items()) {
        if (path.find('*') == std::string::npos) entries->exact[path] = std::move(entry);
        else entries->patterns.emplace_back(Split(path), std::move(entry));
    }
    return entries;
}

/// Parsed once per text: rows of leaderboards open their layout many times.
std::shared_ptr<const Layout::Entries> Cached(const std::string& key, std::string_view text, std::string& error) {
    // The file and the built-in copy of one layout have different keys, so neither pushes the
    // other out.
    static std::map<std::string, std::pair<std::string, std::shared_ptr<const Layout::Entries>>> cache;
    auto& [cachedText, entries] = cache[key];
    // The text is compared too, so a file that changed between two openings is parsed again under
    // the same key.
    if (entries && cachedText == text) return entries;
    std::shared_ptr<const Layout::Entries> parsed = Parse(text, error);
    // Layouts share ownership of the entries: replacing them here leaves an open layout with the
    // set it started with. A failed parse is not kept, so the next opening tries again and gets
    // its error text again.
    if (parsed) cache[key] = {std::string(text), parsed};
    else cache.erase(key);
    return parsed;
}

// An exact path beats a pattern wherever it stands in the text. The pointer returned points into
// `entries` and is good only as long as they live.
const json* Find(const Layout::Entries& entries, const std::string& path) {
    if (auto it = entries.exact.find(path); it != entries.exact.end()) return &*it;
    const std::vector<std::string> names = Split(path);
    for (const auto& [pattern, entry] : entries.patterns) {
        if (pattern.size() != names.size()) continue;
        bool match = true;
        for (std::size_t i = 0; i < names.size() && match; ++i) match = pattern[i] == "*" || pattern[i] == names[i];
        if (match) return &entry;
    }
    return nullptr;
}

std::optional<float> ReadNumber(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const float number = value.get<float>();
    // A JSON number can be too large for a float: 1e39 turns infinite in the conversion and is
    // refused here.
    return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::optional<float> ReadPositive(const json& value) {
    const std::optional<float> number = ReadNumber(value);
    return number && *number > 0 ? number : std::nullopt;
}

// The length must be exactly N, and one bad element refuses the whole array, so no half-read value
// gets out.
template <std::size_t N>
std::optional<std::array<float, N>> ReadNumbers(const json& value) {
    if (!value.is_array() || value.size() != N) return std::nullopt;
    std::array<float, N> numbers{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<float> number = ReadNumber(value[i]);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

std::optional<Vec2> ReadVec2(const json& value) {
    const auto numbers = ReadNumbers<2>(value);
    return numbers ? std::optional(Vec2{(*numbers)[0], (*numbers)[1]}) : std::nullopt;
}

std::optional<Vec2> ReadSize(const json& value) {
    const std::optional<Vec2> size = ReadVec2(value);
    return size && size->x >= 0 && size->y >= 0 ? size : std::nullopt;
}

std::optional<Vec2> ReadAnchor(const json& value) {
    static const std::map<std::string, Vec2, std::less<>> named{{"center", kCenter},
                                                                {"top", kTop},
                                                                {"bottom", kBottom},
                                                                {"left", kLeft},
                                                                {"right", kRight},
                                                                {"topLeft", kTopLeft},
                                                                {"topRight", kTopRight},
                                                                {"bottomLeft", kBottomLeft},
                                                                {"bottomRight", kBottomRight}};
    if (value.is_string()) {
        const auto it = named.find(value.get<std::string>());
        return it == named.end() ? std::nullopt : std::optional(it->second);
    }
    const std::optional<Vec2> anchor = ReadVec2(value);
    const auto within = [](float v) { return v >= 0 && v <= 1; };
    return anchor && within(anchor->x) && within(anchor->y) ? anchor : std::nullopt;
}

// A string is looked up in the palette only. An array needs all four channels from 0 to 1, so [1,
// 0, 0] without alpha is refused.
std::optional<Engine::Color> ReadColor(const json& value) {
    if (value.is_string()) return Palette::Find(value.get<std::string>());
    const auto numbers = ReadNumbers<4>(value);
    if (!numbers) return std::nullopt;
    for (float channel : *numbers)
        if (channel < 0 || channel > 1) return std::nullopt;
    return Engine::Color{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

}  // namespace

Layout::Layout(const std::string& name, const Engine::GameObject* root)
    : m_name(name), m_root(root), m_outer(s_current) {
    // m_outer has already taken the previous value in the initialiser list; setting this first
    // would make the layout its own outer one.
    s_current = this;
    const std::string file = "layouts/" + name + ".json";
    std::string error;
    m_builtIn = Cached("built-in " + name, BuiltInLayout(name), error);
    if (!m_builtIn) Engine::Log::Error("Layout " + name + " is not built into the game");
    // The text is loaded at each opening; the cache saves only the parsing.
    const std::optional<std::string> text = Engine::Resources::LoadText("layouts/" + name);
    if (!text) {
        Engine::Log::Error("Cannot find file: " + file + "; the built-in layout is used");
        return;
    }
    m_file = Cached(file, *text, error);
    if (!m_file) Engine::Log::Error("Cannot read file: " + file + " (it " + error + "); the built-in layout is used");
}

// Right only when layouts close in the reverse order of opening, which local variables in nested
// scopes ensure.
Layout::~Layout() { s_current = m_outer; }

Layout* Layout::Current() { return s_current; }

// Climbs from the element to just below m_root, putting each parent's name in front. With the
// panel as root, the icon in its switch button is "Switch/Icon" whatever the panel is called, so
// differently named panels can share a layout.
std::string Layout::PathOf(const Engine::GameObject& element) const {
    std::string path = element.Name();
    for (const Engine::GameObject* up = element.Parent(); up && up != m_root; up = up->Parent())
        path = up->Name() + "/" + path;
    return path;
}

// Only the first problem of a path is logged while this layout is open; the lookup still falls
// back for the later ones.
void Layout::Warn(const std::string& path, const std::string& problem) {
    if (m_warned.insert(path).second) Engine::Log::Warning("Layout " + m_name + ": " + path + " " + problem);
}

template <class T, class Read>
std::optional<T> Layout::Field(const std::string& path, const char* field, Read read, bool required) {
    const json* entry = m_file ? Find(*m_file, path) : nullptr;
    if (entry && entry->is_object()) {
        const auto value = entry->find(field);
        // An optional field left out of a valid file entry ends the search, so a colour in the
        // built-in entry does not show through.
        if (value == entry->end() && !required) return std::nullopt;
        if (value != entry->end())
            if (std::optional<T> parsed = read(*value)) return parsed;
        Warn(path, std::string(value == entry->end() ? "has no \"" : "has a bad \"") + field +
                       "\"; the built-in one is used");
    } else if (m_file) {
        // Without a file nothing is said per element, as the constructor has already logged that.
        Warn(path, entry ? "is not an object; the built-in entry is used" : "has no entry; the built-in one is used");
    }
    const json* builtIn = m_builtIn ? Find(*m_builtIn, path) : nullptr;
    if (builtIn && builtIn->is_object())
        if (const auto value = builtIn->find(field); value != builtIn->end()) return read(*value);
    if (required) Engine::Log::Error("Layout " + m_name + ": no \"" + std::string(field) + "\" for " + path);
    return std::nullopt;
}

// The three fields fall back one by one: an entry with only a bad "size" keeps its own anchor and
// position.
Place Layout::PlaceAt(const std::string& path) {
    Place place;
    place.anchor = Field<Vec2>(path, "anchor", ReadAnchor, true).value_or(place.anchor);
    place.position = Field<Vec2>(path, "position", ReadVec2, true).value_or(place.position);
    place.size = Field<Vec2>(path, "size", ReadSize, true).value_or(place.size);
    return place;
}

Place Layout::PlaceOf(const Engine::GameObject& element) { return PlaceAt(PathOf(element)); }

float Layout::FontSizeOf(const Engine::GameObject& element) {
    return Field<float>(PathOf(element), "fontSize", ReadPositive, true).value_or(48);
}

// The field is optional, so its absence is not logged, but a bad value in the file still is.
Engine::Color Layout::ColorOf(const Engine::GameObject& element) {
    return Field<Engine::Color>(PathOf(element), "color", ReadColor, false).value_or(Engine::Color::White());
}

// The path ends in a literal "*", which matches a pattern's "*" like any other name, so the rows'
// entry is found before any row exists.
Stack Layout::RowsOf(const Engine::GameObject& parent) {
    const std::string path = PathOf(parent) + "/*";
    return {PlaceAt(path), Field<float>(path, "pitch", ReadNumber, true).value_or(0)};
}

}  // namespace UiKit
