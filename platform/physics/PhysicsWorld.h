#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Ref.h"

class b2World;
class b2Body;

namespace Engine {

class Collider2D;

/// The Box2D world behind the colliders: bodies follow their objects, one step per
/// physics step, and sensor contacts become trigger-entry notifications.
class PhysicsWorld : public System {
public:
    /// The current engine's.
    static PhysicsWorld& Instance();
    PhysicsWorld();
    ~PhysicsWorld() override;

    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    /// One physics step: bodies follow their objects, then trigger entries are delivered.
    void Run() override;
    /// Moves every body to its object's current position.
    void SyncBodies();
    std::vector<Collider2D*> QueryPoint(float x, float y);

private:
    struct Entry {
        Ref<Collider2D> collider;
        Collider2D* raw;
        b2Body* body;
    };
    class Listener;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Listener> m_listener;
    std::vector<Entry> m_entries;
};

}  // namespace Engine
