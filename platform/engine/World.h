#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/WalkSafeList.h"

namespace Engine {

/// Root objects own their trees.
using RootList = WalkSafeList<std::unique_ptr<GameObject>>;

/// A set of root objects shown together, built by a layout function.
class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }
    RootList& Roots() { return m_roots; }

private:
    std::string m_name;
    RootList m_roots;
};

/// Owns the loaded scene and the objects that survive scene loads, runs the
/// components' steps and applies structural changes at the end of a frame.
class World {
public:
    using Layout = std::function<void()>;

    /// The current engine's.
    static World& Current();

    /// Registers a scene by name; its layout creates the scene's objects.
    void RegisterScene(const std::string& name, Layout layout);
    bool HasScene(const std::string& name) const;
    /// Replaces the scene at the end of the frame (or at once when no frame runs).
    void LoadScene(const std::string& name);
    /// Replaces the scene now; for start-up and tests.
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const;
    /// How many scenes have been built, reloads of the same one included.
    std::size_t SceneLoads() const { return m_sceneLoads; }
    bool Building() const { return m_building; }

    /// The first component of exactly type T on an object active in the hierarchy,
    /// survivors first, in hierarchy order (the engine's and the game's component types
    /// have no subclasses). From the per-type lists: no walk of the tree.
    template <class T>
    T* FindFirstObjectOfType() {
        ++m_findQueries;
        for (Component* c : OfType(typeid(T)))
            if (c->GetGameObject()->ActiveInHierarchy()) return static_cast<T*>(c);
        return nullptr;
    }
    /// Every component of exactly type T in the loaded scenes, survivors first, in hierarchy order.
    template <class T>
    std::vector<T*> ComponentsOfType() {
        std::vector<T*> found;
        for (Component* c : OfType(typeid(T))) found.push_back(static_cast<T*>(c));
        return found;
    }
    std::size_t FindQueries() const { return m_findQueries; }
    void ForEachObject(const std::function<void(GameObject&)>& visit);
    /// The scene the loaded objects belong to, none while there is none: a new Scene at
    /// every load, also of the same name.
    const Scene* LoadedScene() const { return m_active->Roots().Empty() ? nullptr : m_active.get(); }

    /// Destroys every object, survivors included (end of the process, or between tests).
    void Clear();

private:
    friend class Application;
    friend class Component;
    friend class GameObject;

    // Used by GameObject.
    void AddRoot(std::unique_ptr<GameObject> object);
    /// Every component is listed by its type from its attachment to its destruction.
    void Register(Component* component);
    void Unregister(Component* component);
    /// An object was made or moved in the hierarchy: the per-type lists are put in its
    /// order again when next read.
    void NoteStructureChanged() { ++m_structure; }
    std::unique_ptr<GameObject> DetachRoot(GameObject* object);
    void RequestDestroy(GameObject* object);
    void MakePersistent(GameObject* object);

    // The frame's steps, in the order the application calls them.
    /// Starts every enabled component not started yet; cheap when there is none.
    void RunStarts();
    /// A component became enabled before its start step.
    void NoteStartPending() { m_startsPending = true; }
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutinesAndInvokes();
    void RunLateUpdate();
    void ApplyDeferred();
    /// Sends the quit notification to every live component.
    void NotifyQuit();

    /// Walks the components whose objects were active in the hierarchy when the walk
    /// began, in hierarchy order; what is made during the walk waits for the next one.
    void WalkActive(const std::function<void(Component&)>& visit);
    void ForEachComponent(const std::function<void(Component&)>& step);
    /// The walk under way, or 0 between walks.
    std::uint64_t CurrentWalk() const { return m_walkDepth > 0 ? m_walk : 0; }
    const std::vector<Component*>& OfType(std::type_index type);
    /// Numbers the objects in hierarchy order, survivors first.
    void NumberObjects();
    /// Components of one object keep the order they were attached in.
    static bool InHierarchyOrder(const Component* a, const Component* b);
    /// Puts m_components in hierarchy order, unless a walk is under way.
    void OrderComponents();
    void Build(const std::string& name);
    void DestroyNow(GameObject* object);
    /// Destroys the roots after telling them; objects they make meanwhile join a fresh list.
    static void DestroyRoots(RootList& live);
    void UnloadScene();

    std::map<std::string, Layout> m_layouts;
    std::unique_ptr<Scene> m_active = std::make_unique<Scene>("");
    Scene m_persistent{"DontDestroyOnLoad"};
    std::string m_pendingScene;
    bool m_hasPendingScene = false;
    bool m_building = false;
    bool m_startsPending = false;
    std::vector<Ref<GameObject>> m_pendingDestroy;
    std::size_t m_findQueries = 0;
    std::size_t m_sceneLoads = 0;
    struct TypeList {
        std::vector<Component*> components;
        std::uint64_t orderedAt = 0;  // the structure it was put in order for
    };
    std::unordered_map<std::type_index, TypeList> m_byType;
    WalkSafeList<Component*> m_components;  // every component, put in hierarchy order before a walk
    std::uint64_t m_componentsOrdered = 0;  // the structure m_components was put in order for
    std::uint64_t m_walk = 0;               // numbers the walks
    int m_walkDepth = 0;
    std::uint64_t m_structure = 1;  // changes with the hierarchy
    std::uint64_t m_numbered = 0;   // the structure the objects were numbered for
};

}  // namespace Engine
