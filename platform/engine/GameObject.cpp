#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace Engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = owned.get();
    if (parent) {
        raw->m_parent = parent;
        parent->m_children.push_back(std::move(owned));
        World::Current().NoteStructureChanged();
    } else {
        World::Current().AddRoot(std::move(owned));
    }
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (object) World::Current().RequestDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) World::Current().MakePersistent(object);
}

GameObject::GameObject(std::string name) : m_name(std::move(name)), m_life(std::make_shared<int>(0)) {}

GameObject::~GameObject() {
    // Children and components go first, while their owner is still whole.
    m_children.clear();
    for (const auto& c : m_components) World::Current().Unregister(c.get());
    m_components.clear();
}

bool GameObject::ActiveInHierarchy() const { return m_active && (!m_parent || m_parent->ActiveInHierarchy()); }

void GameObject::SetActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    // Handlers may add, move or destroy components and children: walk a snapshot.
    std::vector<Ref<Component>> components;
    for (const auto& c : m_components) components.emplace_back(c.get());
    std::vector<Ref<GameObject>> children;
    for (const auto& child : m_children) children.emplace_back(child.get());
    for (const Ref<Component>& c : components)
        if (c) c->RefreshEnabledState();
    for (const Ref<GameObject>& child : children)
        if (child && child->m_parent == this) child->RefreshActivation();
}

Vec3 GameObject::Position() const { return m_parent ? m_parent->Position() + m_localPosition : m_localPosition; }

void GameObject::SetPosition(Vec3 world) { m_localPosition = m_parent ? world - m_parent->Position() : world; }

float GameObject::Rotation() const { return m_parent ? m_parent->Rotation() + m_localRotation : m_localRotation; }

Vec2 GameObject::Scale() const {
    if (!m_parent) return m_localScale;
    const Vec2 p = m_parent->Scale();
    return {p.x * m_localScale.x, p.y * m_localScale.y};
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == m_parent) return;
    std::unique_ptr<GameObject> self = m_parent ? m_parent->DetachChild(this) : World::Current().DetachRoot(this);
    if (!self) return;
    m_parent = parent;
    if (parent) parent->m_children.push_back(std::move(self));
    else World::Current().AddRoot(std::move(self));
    World::Current().NoteStructureChanged();
    RefreshActivation();
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (const auto& child : m_children)
        if (child->m_name == name) return child.get();
    return nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(), [child](const auto& c) { return c.get() == child; });
    if (it == m_children.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_children.erase(it);
    return owned;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    World::Current().Register(raw);
    raw->RefreshEnabledState();
}

void GameObject::NotifyDestroy() {
    m_destroyRequested = true;
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->NotifyDestroy();
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component& c = *m_components[i];
        if (c.m_enabledNotified) {
            c.m_enabledNotified = false;
            c.OnDisable();
        }
        if (c.m_awoken) c.OnDestroy();
        c.StopAllRoutines();
        c.CancelInvoke();
    }
}

}  // namespace Engine
