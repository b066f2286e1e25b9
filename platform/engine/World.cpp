/*
 * Keeps the objects' trees and a flat list of their components, and drives each step of a frame
 * from that list. Attaching a component or moving an object raises m_structure; objects are
 * renumbered and lists sorted only when next read with an older stamp. Destroy and LoadScene
 * requests made during the steps wait for ApplyDeferred, which handles the destroys first. A scene
 * change notifies and frees the old roots, runs the new layout, and only then activates what the
 * layout made.
 */
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Engine {
namespace {

// Parents come before their children, which is the order NumberObjects relies on. `object` is used
// again after `visit` returns, so a visit must not free it.
void VisitTree(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    object.ForEachChild([&visit](GameObject& child) { VisitTree(child, visit); });
}

void VisitTrees(RootList& roots, const std::function<void(GameObject&)>& visit) {
    roots.ForEach([&visit](const std::unique_ptr<GameObject>& root) { VisitTree(*root, visit); });
}

// Take moves the pointer out and marks its slot dead, so a walk under way passes over the emptied
// slot instead of dereferencing null.
std::unique_ptr<GameObject> TakeRoot(RootList& roots, GameObject* object) {
    auto taken = roots.Take([object](const auto& r) { return r.get() == object; });
    return taken ? std::move(*taken) : nullptr;
}

}  // namespace

World& World::Current() { return Runtime::Current().GetWorld(); }

void World::RegisterScene(const std::string& name, Layout layout) { m_layouts[name] = std::move(layout); }

bool World::HasScene(const std::string& name) const { return m_layouts.count(name) > 0; }

// The last registered name requested in a frame wins; an unknown name leaves an earlier request
// standing.
void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene not found: " + name);
        return;
    }
    m_pendingScene = name;
    m_hasPendingScene = true;
}

void World::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene not found: " + name);
        return;
    }
    UnloadScene();
    Build(name);
}

const std::string& World::ActiveSceneName() const { return m_active->Name(); }

void World::ForEachObject(const std::function<void(GameObject&)>& visit) {
    // Survivors first: managers created on demand are found before scene copies.
    VisitTrees(m_persistent.Roots(), visit);
    VisitTrees(m_active->Roots(), visit);
}

void World::AddRoot(std::unique_ptr<GameObject> object) {
    m_active->Roots().Add(std::move(object));
    NoteStructureChanged();
}

void World::Register(Component* component) {
    m_byType[typeid(*component)].components.push_back(component);
    m_components.Add(component);
    NoteStructureChanged();
}

// typeid reads the dynamic type, so this must run before destruction reaches the Component base,
// or the wrong list is searched. Erasing keeps the others in order, so m_structure need not
// change.
void World::Unregister(Component* component) {
    std::vector<Component*>& list = m_byType[typeid(*component)].components;
    if (auto it = std::find(list.begin(), list.end(), component); it != list.end()) list.erase(it);
    m_components.Remove(component);
}

void World::NumberObjects() {
    if (m_numbered == m_structure) return;
    std::size_t next = 0;
    // With no survivors, and roots A (with child B) and C, A gets 0, B 1 and C 2.
    ForEachObject([&next](GameObject& o) { o.m_order = next++; });
    m_numbered = m_structure;
}

// Components of one object keep the order they were attached in.
const std::vector<Component*>& World::OfType(std::type_index type) {
    TypeList& list = m_byType[type];
    if (list.orderedAt != m_structure) {
        NumberObjects();
        std::stable_sort(list.components.begin(), list.components.end(), InHierarchyOrder);
        list.orderedAt = m_structure;
    }
    // This is the live vector: attaching or destroying a component of this type while iterating
    // over it invalidates the iteration.
    return list.components;
}

bool World::InHierarchyOrder(const Component* a, const Component* b) {
    return a->GetGameObject()->m_order < b->GetGameObject()->m_order;
}

void World::OrderComponents() {
    // Sort does nothing during a walk, so going on would stamp m_componentsOrdered for a sort that
    // never happened.
    if (m_componentsOrdered == m_structure || m_walkDepth > 0) return;
    NumberObjects();
    m_components.Sort(InHierarchyOrder);
    m_componentsOrdered = m_structure;
}

std::unique_ptr<GameObject> World::DetachRoot(GameObject* object) {
    if (auto owned = TakeRoot(m_active->Roots(), object)) return owned;
    return TakeRoot(m_persistent.Roots(), object);
}

// The mark on the object keeps a second request from queuing it twice.
void World::RequestDestroy(GameObject* object) {
    if (object->DestroyRequested()) return;
    object->MarkDestroyRequested();
    m_pendingDestroy.emplace_back(object);
}

void World::MakePersistent(GameObject* object) {
    if (object->Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object->Name());
        return;
    }
    // An object that already survives is not among the active roots, so it stays where it is.
    if (auto owned = TakeRoot(m_active->Roots(), object)) m_persistent.Roots().Add(std::move(owned));
    NoteStructureChanged();
}

void World::WalkActive(const std::function<void(Component&)>& visit) {
    OrderComponents();
    const std::uint64_t walk = ++m_walk;
    ++m_walkDepth;
    m_components.ForEach([walk, &visit](Component* c) {
        // Judged by the state when the walk began, so an object activated by an earlier visit
        // waits for the next walk.
        if (c->WasActiveWhenWalkBegan(walk)) visit(*c);
    });
    --m_walkDepth;
}

void World::ForEachComponent(const std::function<void(Component&)>& step) {
    WalkActive([&step](Component& c) {
        // Tested at the moment of the visit: a component disabled by an earlier one in the same
        // walk is passed over.
        if (c.IsActiveAndEnabled()) step(c);
    });
}

void World::RunStarts() {
    if (!m_startsPending) return;
    m_startsPending = false;  // components enabled during these starts set it again
    ForEachComponent([](Component& c) {
        if (c.Started()) return;
        // Marked before the call, so a walk nested inside Start cannot start the component again.
        c.MarkStarted();
        c.Start();
    });
}

void World::RunFixedUpdate() {
    ForEachComponent([](Component& c) {
        // A component enabled since the last RunStarts gets no step until its Start has been
        // called.
        if (c.Started()) c.FixedUpdate();
    });
}

void World::RunUpdate() {
    ForEachComponent([](Component& c) {
        if (c.Started()) c.Update();
    });
}

void World::RunRoutinesAndInvokes() {
    // Uses WalkActive directly, so routines also run on disabled components. Invokes are checked
    // afterwards because a routine may have deactivated the object.
    WalkActive([](Component& c) {
        c.RunRoutines();
        if (c.GetGameObject()->ActiveInHierarchy()) c.RunInvokes();
    });
}

void World::RunLateUpdate() {
    ForEachComponent([](Component& c) {
        if (c.Started()) c.LateUpdate();
    });
}

void World::ApplyDeferred() {
    // Destroy notifications may request more destroys; these go into the emptied queue and are
    // handled by another pass. A reference whose object is already gone reads null and is skipped.
    while (!m_pendingDestroy.empty()) {
        std::vector<Ref<GameObject>> batch;
        batch.swap(m_pendingDestroy);
        for (const Ref<GameObject>& ref : batch)
            if (GameObject* o = ref.Get()) DestroyNow(o);
    }
    if (m_hasPendingScene) {
        // Lowered first, so a LoadScene made while the scene is being replaced stays pending for
        // the next call.
        m_hasPendingScene = false;
        UnloadScene();
        Build(m_pendingScene);
    }
}

// Notification comes while the object is still attached to its parent or root list. For a root,
// dropping the pointer DetachRoot returns frees the whole tree.
void World::DestroyNow(GameObject* object) {
    object->NotifyDestroy();
    if (GameObject* parent = object->Parent()) parent->DetachChild(object);
    else DetachRoot(object);
}

void World::UnloadScene() { DestroyRoots(m_active->Roots()); }

void World::DestroyRoots(RootList& live) {
    RootList dying = std::move(live);
    live = RootList();
    // Every root is notified before any is freed, so a handler can still reach objects in the
    // other dying trees.
    dying.ForEach([](const std::unique_ptr<GameObject>& root) { root->NotifyDestroy(); });
    dying.Clear();
}

void World::Build(const std::string& name) {
    m_active = std::make_unique<Scene>(name);
    // References are wired by the layout before any component wakes up.
    m_building = true;
    m_layouts[name]();
    m_building = false;
    // Survivors made during the layout (managers created on demand) wake up too.
    for (RootList* roots : {&m_persistent.Roots(), &m_active->Roots()})
        roots->ForEach([](const std::unique_ptr<GameObject>& root) { root->RefreshActivation(); });
    ++m_sceneLoads;
    Log::Info("Scene loaded: " + name);
}

void World::NotifyQuit() {
    OrderComponents();
    // Disabled components are told too; only those that never woke are left out.
    m_components.ForEach([](Component* c) {
        if (c->Awoken()) c->OnApplicationQuit();
    });
}

// Scene objects go before survivors, so survivors still exist while the scene is torn down.
// Registered layouts and the SceneLoads count are kept.
void World::Clear() {
    UnloadScene();
    DestroyRoots(m_persistent.Roots());
    m_active = std::make_unique<Scene>("");
    m_hasPendingScene = false;
    m_startsPending = false;
    m_findQueries = 0;
}

}  // namespace Engine
