#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "scenes/Place.h"

namespace UiKit {

/// The geometry of a screen or a widget, read from resources/layouts/<name>.json: one
/// object of entries by element path, the names from below the layout's root down to the
/// element ("Selected Country/Play"; "*" stands for any one name). An entry holds "anchor"
/// (a name such as "top" or "bottomLeft", or [x, y]), "position" and "size" in canvas
/// units, for labels "fontSize", and "color" (a palette name or [r, g, b, a]; white when
/// left out); the rows of a stack add "pitch". What the file lacks or gets wrong is logged
/// and taken from the copy built into the game. Open while its elements are built; the
/// builders ask the innermost one.
class Layout {
public:
    /// `root` is the element the paths start below; none for a whole screen.
    explicit Layout(const std::string& name, const Engine::GameObject* root = nullptr);
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    /// The innermost open layout; none outside any.
    static Layout* Current();

    Place PlaceOf(const Engine::GameObject& element);
    float FontSizeOf(const Engine::GameObject& element);
    Engine::Color ColorOf(const Engine::GameObject& element);
    /// The stack of the rows under `parent` (the entry "<parent>/*").
    Stack RowsOf(const Engine::GameObject& parent);

    struct Entries;

private:
    std::string PathOf(const Engine::GameObject& element) const;
    Place PlaceAt(const std::string& path);
    /// The field of the element's entry, read by `read`: from the file, else built in
    /// (logged), else none (logged).
    template <class T, class Read>
    std::optional<T> Field(const std::string& path, const char* field, Read read, bool required);
    void Warn(const std::string& path, const std::string& problem);

    std::string m_name;
    const Engine::GameObject* m_root;
    std::shared_ptr<const Entries> m_file;     // none when missing or unreadable
    std::shared_ptr<const Entries> m_builtIn;  // none when the game has none of this name
    std::set<std::string> m_warned;            // one line per element
    Layout* m_outer;
};

}  // namespace UiKit
