#pragma once
#include <memory>

namespace Engine {

/// The life of an object or component: handles hold a weak share of it.
using LifeToken = std::shared_ptr<int>;

/// A handle to an engine object that reads as none once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    void Reset(T* target) {
        m_target = target;
        m_life = target ? std::weak_ptr<int>(target->Life()) : std::weak_ptr<int>();
    }
    T* Get() const { return m_life.expired() ? nullptr : m_target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* m_target = nullptr;
    std::weak_ptr<int> m_life;
};

}  // namespace Engine
