/*
 * Builds the scene tree, in which each object is owned by its parent or, without one, by the
 * world. Position, rotation, scale and activity are worked out on request by climbing the parents,
 * so no cached value needs updating when an ancestor moves. Changes of activity or parent walk
 * down the subtree and let each component settle its own state. Destroy only files a request with
 * the world, while NotifyDestroy delivers the final handlers.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

namespace Engine {

// The returned pointer doesn't own the object; the parent or the world does.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = owned.get();
    if (parent) {
        raw->m_parent = parent;
        parent->m_children.Add(std::move(owned));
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
    m_children.Clear();
    // Components leave the world's register while they still exist, before the list that owns them
    // is cleared.
    m_components.ForEach([](const std::unique_ptr<Component>& c) { World::Current().Unregister(c.get()); });
    m_components.Clear();
}

bool GameObject::ActiveInHierarchy() const { return m_active && (!m_parent || m_parent->ActiveInHierarchy()); }

void GameObject::SetActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    RefreshActivation();
}

// An object's own components hear of the change before those of its children.
void GameObject::RefreshActivation() {
    ForEachComponent([](Component& c) { c.RefreshEnabledState(); });
    ForEachChild([](GameObject& child) { child.RefreshActivation(); });
}

// Positions only add up; a parent's scale and rotation play no part. A child at local x 1 under a
// parent at 5 is at 6 even if the parent is scaled by 2.
Vec3 GameObject::Position() const { return m_parent ? m_parent->Position() + m_localPosition : m_localPosition; }

void GameObject::SetPosition(Vec3 world) { m_localPosition = m_parent ? world - m_parent->Position() : world; }

float GameObject::Rotation() const { return m_parent ? m_parent->Rotation() + m_localRotation : m_localRotation; }

Vec2 GameObject::Scale() const {
    if (!m_parent) return m_localScale;
    const Vec2 p = m_parent->Scale();
    return {p.x * m_localScale.x, p.y * m_localScale.y};
}

// The local position is kept, so the world position shifts: local x 1 moved from a parent at 5 to
// one at 10 goes from 6 to 11.
void GameObject::SetParent(GameObject* parent) {
    if (parent == m_parent) return;
    std::unique_ptr<GameObject> self = m_parent ? m_parent->DetachChild(this) : World::Current().DetachRoot(this);
    // Without the owning pointer nothing is changed, and the object keeps its old parent.
    if (!self) return;
    m_parent = parent;
    if (parent) parent->m_children.Add(std::move(self));
    else World::Current().AddRoot(std::move(self));
    World::Current().NoteStructureChanged();
    // This comes last because activity is read through m_parent, and the new ancestors may be
    // inactive where the old ones were active.
    RefreshActivation();
}

// Looks at direct children only and returns the first with that exact name, or null.
GameObject* GameObject::FindChild(const std::string& name) const {
    const auto* found = m_children.Find([&name](const auto& child) { return child->m_name == name; });
    return found ? found->get() : nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto taken = m_children.Take([child](const auto& c) { return c.get() == child; });
    return taken ? std::move(*taken) : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner is set and the component registered before the refresh, which may run Awake and
    // OnEnable at once; without an owner it would return early.
    component->m_gameObject = this;
    Component* raw = component.get();
    m_components.Add(std::move(component));
    World::Current().Register(raw);
    raw->RefreshEnabledState();
}

void GameObject::NotifyDestroy() {
    m_destroyRequested = true;
    ForEachChild([](GameObject& child) { child.NotifyDestroy(); });
    ForEachComponent([](Component& c) {
        if (c.m_enabledNotified) {
            // Cleared before the call, so a refresh set off inside OnDisable doesn't deliver it a
            // second time.
            c.m_enabledNotified = false;
            c.OnDisable();
        }
        // A component that never woke gets no OnDestroy, but its routines and timed calls are
        // dropped all the same.
        if (c.m_awoken) c.OnDestroy();
        c.StopAllRoutines();
        c.CancelInvoke();
    });
}

}  // namespace Engine
