/*
 * Mirrors each collider given to Add as one Box2D body with one fixture, whose user data points
 * back to the collider. Positions flow one way, from objects to bodies, and are copied before
 * every step and point query. Contacts are only recorded while Box2D steps and are delivered
 * afterwards, when handlers may add or remove colliders. An entry uses its collider's raw pointer,
 * so Remove must come before the collider is destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

namespace Engine {
namespace {
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

// Only records: Box2D locks its world during Step, so a handler called from here could not create
// or destroy bodies.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (a->IsSensor() || b->IsSensor()) entered.emplace_back(ColliderOf(a), ColliderOf(b));
    }
    // Held as Refs so that Run can drop a pair when a collider is gone before delivery.
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
};

PhysicsWorld& PhysicsWorld::Instance() { return Runtime::Current().Physics(); }

PhysicsWorld::PhysicsWorld()
    : m_world(std::make_unique<b2World>(b2Vec2(0, 0))), m_listener(std::make_unique<Listener>()) {
    m_world->SetContactListener(m_listener.get());
}

// m_listener is declared after m_world and so destroyed before it; this keeps the world from
// holding a dangling pointer.
PhysicsWorld::~PhysicsWorld() { m_world->SetContactListener(nullptr); }

// Adding again replaces the old body. Shape, size, offset and the trigger and dynamic flags are
// read only here, so a later change to them needs another Add.
void PhysicsWorld::Add(Collider2D* collider) {
    Remove(collider);
    b2BodyDef def;
    // Contacts need a moving body: the ball is dynamic, everything else static.
    def.type = collider->Dynamic() ? b2_dynamicBody : b2_staticBody;
    // SetTransform does not wake a sleeping body, and contacts without an awake moving body are
    // not updated, so a sleeping ball could miss a trigger.
    def.allowSleep = false;
    def.gravityScale = 0;
    b2Body* body = m_world->CreateBody(&def);
    b2FixtureDef fixture;
    fixture.isSensor = collider->IsTrigger();
    fixture.density = 1;
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(collider);
    const Vec2 offset = collider->Offset();
    // Both shapes outlive the branch because fixture.shape points to one of them until
    // CreateFixture copies it.
    b2CircleShape circle;
    b2PolygonShape box;
    if (collider->GetShape() == Collider2D::Shape::Circle) {
        circle.m_radius = collider->Radius();
        circle.m_p.Set(offset.x, offset.y);
        fixture.shape = &circle;
    } else {
        // SetAsBox takes half extents: a 1 by 1 box passes 0.5 and 0.5.
        box.SetAsBox(collider->BoxSize().x / 2, collider->BoxSize().y / 2, b2Vec2(offset.x, offset.y), 0);
        fixture.shape = &box;
    }
    body->CreateFixture(&fixture);
    m_entries.push_back({Ref<Collider2D>(collider), collider, body});
    // The body was created at the origin; this moves it to its object before a step can report
    // contacts there.
    SyncBodies();
}

void PhysicsWorld::Remove(Collider2D* collider) {
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [collider](const Entry& e) { return e.raw == collider; });
    // An unknown collider is ignored, which lets Add call this unconditionally.
    if (it == m_entries.end()) return;
    m_world->DestroyBody(it->body);
    m_entries.erase(it);
}

void PhysicsWorld::SyncBodies() {
    for (const Entry& e : m_entries) {
        const GameObject* object = e.raw->GetGameObject();
        const Vec3 p = object->Position();
        const b2Vec2 target(p.x, p.y);
        // Box2D works in radians: a rotation of 90 becomes about 1.571.
        const float angle = object->Rotation() * kDegToRad;
        // Skipping bodies already in place avoids needless updates of Box2D's collision tree.
        if (e.body->GetPosition() != target || e.body->GetAngle() != angle) e.body->SetTransform(target, angle);
    }
}

void PhysicsWorld::Run() {
    SyncBodies();
    m_world->Step(Time::FixedDeltaTime(), 8, 3);
    // Taken out of the listener before delivery, so the loop works on a list that nothing else
    // appends to.
    auto entered = std::move(m_listener->entered);
    m_listener->entered.clear();
    for (auto& [a, b] : entered) {
        if (!a || !b) continue;
        // Each side hears about the other, as trigger areas do.
        for (const auto& [self, other] : {std::pair{a.Get(), b.Get()}, std::pair{b.Get(), a.Get()}}) {
            if (!self || !other || !self->IsTrigger()) continue;
            Collider2D& met = *other;  // the web build's clang cannot capture a structured binding
            self->GetGameObject()->ForEachComponent([&met](Component& c) {
                if (c.IsActiveAndEnabled()) c.OnTriggerEnter2D(met);
            });
        }
    }
}

std::vector<Collider2D*> PhysicsWorld::QueryPoint(float x, float y) {
    // Objects may have moved since the last step, and the query must see them where they are now.
    SyncBodies();
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<Collider2D*> hits;
        bool ReportFixture(b2Fixture* f) override {
            // The box query also reports fixtures whose bounds merely come near the point, so the
            // exact shape is tested here.
            if (f->TestPoint(point)) hits.push_back(ColliderOf(f));
            return true;
        }
    } query;
    query.point.Set(x, y);
    b2AABB box;
    // QueryAABB needs an area, so the point gets a tiny margin: x = 2 searches from 1.999 to
    // 2.001.
    box.lowerBound.Set(x - 0.001f, y - 0.001f);
    box.upperBound.Set(x + 0.001f, y + 0.001f);
    m_world->QueryAABB(&query, box);
    return query.hits;
}

}  // namespace Engine
