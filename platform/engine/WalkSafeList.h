#pragma once
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

/// The engine's one way to change a list while it is being walked: an entry added
/// during a walk is first visited by the next walk; an entry removed during a walk is
/// not visited again, and no other entry is skipped or visited twice. Removed entries
/// stay in place, unvisited, until the outermost walk ends, so a visit may hold on to
/// its entry while it adds or removes others (or itself).
template <class T>
class WalkSafeList {
public:
    void Add(T item) { (m_walking > 0 ? m_added : m_items).push_back({std::move(item), true}); }

    /// Removes every entry `match` answers true for.
    template <class Match>
    void RemoveIf(Match match) {
        EachLive(*this, [&](Slot& slot) {
            if (match(std::as_const(slot.item))) Kill(slot);
        });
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
        Slot* slot = FindSlot(*this, match);
        if (!slot) return std::nullopt;
        std::optional<T> taken(std::move(slot->item));
        Kill(*slot);
        if (m_walking == 0) Compact();
        return taken;
    }

    template <class Visit>
    void ForEach(Visit&& visit) {
        ++m_walking;
        // What is added meanwhile waits in m_added, so the entries walked stay where they are.
        const std::size_t count = m_items.size();
        for (std::size_t i = 0; i < count; ++i)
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
        const Slot* slot = FindSlot(*this, match);
        return slot ? &slot->item : nullptr;
    }
    template <class Match>
    std::size_t Count(Match match) const {
        std::size_t count = 0;
        EachLive(*this, [&](const Slot& slot) { count += match(slot.item) ? 1 : 0; });
        return count;
    }
    /// The i-th live entry, i below Size(); at once between walks.
    const T& At(std::size_t i) const {
        if (m_dead == 0) return i < m_items.size() ? m_items[i].item : m_added[i - m_items.size()].item;
        return FindSlot(*this, [&i](const T&) { return i-- == 0; })->item;
    }
    std::size_t Size() const { return m_items.size() + m_added.size() - m_dead; }
    bool Empty() const { return Size() == 0; }

private:
    struct Slot {
        T item;
        bool live;
    };
    // Both halves, for const and non-const lists alike.
    template <class Self, class Step>
    static void EachLive(Self& self, Step step) {
        for (auto* slots : {&self.m_items, &self.m_added})
            for (auto& slot : *slots)
                if (slot.live) step(slot);
    }
    template <class Self, class Match>
    static auto FindSlot(Self& self, Match match) -> decltype(&self.m_items[0]) {
        for (auto* slots : {&self.m_items, &self.m_added})
            for (auto& slot : *slots)
                if (slot.live && match(std::as_const(slot.item))) return &slot;
        return nullptr;
    }
    void Kill(Slot& slot) {
        slot.live = false;
        ++m_dead;
    }
    void Compact() {
        if (m_dead > 0) std::erase_if(m_items, [](const Slot& slot) { return !slot.live; });
        for (Slot& slot : m_added)
            if (slot.live) m_items.push_back(std::move(slot));
        m_added.clear();
        m_dead = 0;
    }

    std::vector<Slot> m_items;
    std::vector<Slot> m_added;  // during a walk
    std::size_t m_dead = 0;
    int m_walking = 0;
};

}  // namespace Engine
