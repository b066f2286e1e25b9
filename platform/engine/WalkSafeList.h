#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

/// The engine's one way to change a list while it is being walked: an entry added
/// during a walk is first visited by the next walk; an entry removed during a walk is
/// not visited again, and no other entry is skipped or visited twice. Removed entries
/// stay in place, unvisited, until the outermost walk ends.
template <class T>
class WalkSafeList {
public:
    void Add(T item) { m_items.push_back({std::move(item), true}); }

    /// Removes every entry `match` answers true for.
    template <class Match>
    void RemoveIf(Match match) {
        for (Slot& slot : m_items)
            if (slot.live && match(std::as_const(slot.item))) slot.live = false;
        if (m_walking == 0) Compact();
    }
    void Remove(const T& item) {
        RemoveIf([&item](const T& entry) { return entry == item; });
    }
    void Clear() {
        RemoveIf([](const T&) { return true; });
    }

    template <class Visit>
    void ForEach(Visit&& visit) {
        ++m_walking;
        const std::size_t count = m_items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!m_items[i].live) continue;
            T item = m_items[i].item;  // a copy: the visit may add entries and move the storage
            visit(item);
        }
        if (--m_walking == 0) Compact();
    }

    std::size_t Size() const {
        std::size_t live = 0;
        for (const Slot& slot : m_items) live += slot.live;
        return live;
    }
    bool Empty() const { return Size() == 0; }

private:
    struct Slot {
        T item;
        bool live;
    };
    void Compact() {
        std::erase_if(m_items, [](const Slot& slot) { return !slot.live; });
    }

    std::vector<Slot> m_items;
    int m_walking = 0;
};

}  // namespace Engine
