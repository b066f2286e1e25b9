#pragma once
#include <cstddef>
#include <vector>

namespace Engine {

/// A list of pointers that may change while it is being walked: an entry added
/// during a walk is first visited by the next walk; an entry removed during a walk
/// is not visited again, and no other entry is skipped or visited twice.
template <class T>
class WalkSafeList {
public:
    void Add(T* item) { m_items.push_back(item); }

    void Remove(T* item) {
        for (T*& entry : m_items)
            if (entry == item) entry = nullptr;
        if (m_walking == 0) Compact();
    }

    template <class Visit>
    void ForEach(Visit&& visit) {
        ++m_walking;
        const std::size_t count = m_items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* item = m_items[i]) visit(*item);
        if (--m_walking == 0) Compact();
    }

    std::size_t Size() const {
        std::size_t live = 0;
        for (T* entry : m_items) live += entry != nullptr;
        return live;
    }

private:
    void Compact() { std::erase(m_items, nullptr); }

    std::vector<T*> m_items;
    int m_walking = 0;
};

}  // namespace Engine
