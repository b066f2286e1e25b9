#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace Engine {

/// The engine's one way to change a list while it is being walked: an entry added
/// during a walk is first visited by the next walk; an entry removed during a walk is
/// not visited again, and no other entry is skipped or visited twice. Removed entries
/// stay in place, unvisited, until the outermost walk ends, so a visit may hold on to
/// its entry while it adds or removes others (or itself).
template <class T>
class WalkSafeList {
public:
    void Add(T item) { m_items.push_back({std::move(item), true}); }

    /// Removes every entry `match` answers true for.
    template <class Match>
    void RemoveIf(Match match) {
        for (Slot& slot : m_items)
            if (slot.live && match(std::as_const(slot.item))) Kill(slot);
        if (m_walking == 0) Compact();
    }
    void Remove(const T& item) {
        RemoveIf([&item](const T& entry) { return entry == item; });
    }
    void Clear() {
        RemoveIf([](const T&) { return true; });
    }
    /// Removes the first entry `match` answers true for and hands it over.
    template <class Match>
    std::optional<T> Take(Match match) {
        for (Slot& slot : m_items)
            if (slot.live && match(std::as_const(slot.item))) {
                std::optional<T> taken(std::move(slot.item));
                Kill(slot);
                if (m_walking == 0) Compact();
                return taken;
            }
        return std::nullopt;
    }

    template <class Visit>
    void ForEach(Visit&& visit) {
        ++m_walking;
        const std::size_t count = m_items.size();
        for (std::size_t i = 0; i < count && i < m_items.size(); ++i)  // the list may be moved away
            if (m_items[i].live) visit(m_items[i].item);
        if (--m_walking == 0) Compact();
    }

    /// Puts the entries in order between walks; during one, the order stays as the
    /// walk found it. Entries that compare equal keep their order.
    template <class Less>
    void Sort(Less less) {
        if (m_walking > 0) return;
        std::stable_sort(m_items.begin(), m_items.end(),
                         [&less](const Slot& a, const Slot& b) { return less(a.item, b.item); });
    }

    /// The first live entry `match` answers true for, or null.
    template <class Match>
    const T* Find(Match match) const {
        for (const Slot& slot : m_items)
            if (slot.live && match(slot.item)) return &slot.item;
        return nullptr;
    }
    template <class Match>
    std::size_t Count(Match match) const {
        return std::count_if(m_items.begin(), m_items.end(),
                             [&match](const Slot& slot) { return slot.live && match(slot.item); });
    }
    /// The i-th live entry, i below Size(); at once between walks.
    const T& At(std::size_t i) const {
        std::size_t slot = i;
        if (m_dead > 0)
            for (slot = 0; !m_items[slot].live || i-- > 0; ++slot) {}
        return m_items[slot].item;
    }
    std::size_t Size() const { return m_items.size() - m_dead; }
    bool Empty() const { return Size() == 0; }

private:
    struct Slot {
        T item;
        bool live;
    };
    void Kill(Slot& slot) {
        slot.live = false;
        ++m_dead;
    }
    void Compact() {
        if (m_dead == 0) return;
        std::erase_if(m_items, [](const Slot& slot) { return !slot.live; });
        m_dead = 0;
    }

    std::deque<Slot> m_items;  // a deque: adding during a walk moves no entry
    std::size_t m_dead = 0;
    int m_walking = 0;
};

}  // namespace Engine
