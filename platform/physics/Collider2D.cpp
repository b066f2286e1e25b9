/*
 * Colliders hold only shape data and register themselves with PhysicsWorld, which builds a body
 * from that data when they are enabled and drops it when they are disabled or destroyed. Point
 * queries over the whole world go through PhysicsWorld as well, while OverlapPoint tests one
 * collider without it.
 */
#include "platform/physics/Collider2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

Collider2D* Collider2D::Circle(GameObject* object, float radius, bool isTrigger) {
    auto* c = object->AddComponent<Collider2D>();
    c->m_shape = Shape::Circle;
    c->m_radius = radius;
    c->m_isTrigger = isTrigger;
    // Add replaces an existing body, so one registered earlier with the default radius is rebuilt
    // with the values set above. While a scene is being built, this registration is left out.
    if (c->IsActiveAndEnabled() && !World::Current().Building()) PhysicsWorld::Instance().Add(c);
    return c;
}

Collider2D* Collider2D::Box(GameObject* object, Vec2 size, bool isTrigger) {
    auto* c = object->AddComponent<Collider2D>();
    c->m_shape = Shape::Box;
    c->m_size = size;
    c->m_isTrigger = isTrigger;
    if (c->IsActiveAndEnabled() && !World::Current().Building()) PhysicsWorld::Instance().Add(c);
    return c;
}

// Points exactly on the edge count as inside. A box of width 2 accepts x distances from -1 to 1.
bool Collider2D::OverlapPoint(Vec2 point) const {
    const Vec3 p = GetGameObject()->Position();
    const Vec2 d{point.x - p.x - m_offset.x, point.y - p.y - m_offset.y};
    if (m_shape == Shape::Circle) return d.x * d.x + d.y * d.y <= m_radius * m_radius;
    return d.x >= -m_size.x / 2 && d.x <= m_size.x / 2 && d.y >= -m_size.y / 2 && d.y <= m_size.y / 2;
}

void Collider2D::OnEnable() { PhysicsWorld::Instance().Add(this); }
void Collider2D::OnDisable() { PhysicsWorld::Instance().Remove(this); }
void Collider2D::OnDestroy() { PhysicsWorld::Instance().Remove(this); }

std::vector<Collider2D*> Physics2D::RaycastAll(Vec2 point) {
    return PhysicsWorld::Instance().QueryPoint(point.x, point.y);
}

}  // namespace Engine
