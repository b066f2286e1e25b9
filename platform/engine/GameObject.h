#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WalkSafeList.h"

namespace Engine {

/// A scene object: a name, an active flag, a transform (position, z rotation and
/// scale relative to its parent), children and components. Created and destroyed
/// through the World; destruction takes effect at the end of the frame.
class GameObject {
public:
    /// A new object under `parent`, or at the root of the scene being built or shown.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    /// Removes the object and its children at the end of this frame.
    static void Destroy(GameObject* object);
    /// Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const LifeToken& Life() const { return m_life; }
    bool DestroyRequested() const { return m_destroyRequested; }

    bool ActiveSelf() const { return m_active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Transform. Positions add up along the parents; rotations add; scales multiply.
    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p) { m_localPosition = p; }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees) { m_localRotation = degrees; }
    /// World z rotation, degrees counter-clockwise.
    float Rotation() const;
    void Rotate(float degrees) { m_localRotation += degrees; }
    Vec2 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec2 s) { m_localScale = s; }
    Vec2 Scale() const;

    GameObject* Parent() const { return m_parent; }
    void SetParent(GameObject* parent);
    std::size_t ChildCount() const { return m_children.Size(); }
    GameObject* Child(std::size_t i) const { return m_children.At(i).get(); }
    /// Children may be added, moved or destroyed by the visit.
    template <class Visit>
    void ForEachChild(Visit&& visit) {
        m_children.ForEach([&visit](const std::unique_ptr<GameObject>& child) { visit(*child); });
    }
    GameObject* FindChild(const std::string& name) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        T* found = nullptr;  // kept by the search, so each component is cast once
        m_components.Find([&found](const auto& c) { return (found = dynamic_cast<T*>(c.get())) != nullptr; });
        return found;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (std::size_t i = 0; i < ChildCount(); ++i)
            if (T* t = Child(i)->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    /// In the order they were added; the visit may add components and objects.
    template <class Visit>
    void ForEachComponent(Visit&& visit) {
        m_components.ForEach([&visit](const std::unique_ptr<Component>& c) { visit(*c); });
    }

private:
    // The World places, wakes and destroys objects; the game goes through Create and Destroy.
    friend class World;
    void MarkDestroyRequested() { m_destroyRequested = true; }
    /// Delivers OnEnable/OnDisable (and a first Awake) to match the hierarchy.
    void RefreshActivation();
    void NotifyDestroy();
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    void Attach(std::unique_ptr<Component> component);

    std::string m_name;
    LifeToken m_life;
    bool m_active = true;
    bool m_destroyRequested = false;
    std::size_t m_order = 0;  // place in the hierarchy, numbered by the World
    Vec3 m_localPosition;
    float m_localRotation = 0;
    Vec2 m_localScale{1, 1};
    GameObject* m_parent = nullptr;
    WalkSafeList<std::unique_ptr<GameObject>> m_children;
    WalkSafeList<std::unique_ptr<Component>> m_components;
};

}  // namespace Engine
