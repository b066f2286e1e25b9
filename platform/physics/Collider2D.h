#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

/// A circle or box on its object, following the object's position at every physics
/// step. Triggers report colliders entering them (OnTriggerEnter2D on the components
/// of both objects); a dynamic collider is one that moves (the ball).
class Collider2D : public Component {
public:
    enum class Shape { Circle, Box };

    static Collider2D* Circle(GameObject* object, float radius, bool isTrigger = false);
    static Collider2D* Box(GameObject* object, Vec2 size, bool isTrigger = false);

    Shape GetShape() const { return m_shape; }
    float Radius() const { return m_radius; }
    Vec2 BoxSize() const { return m_size; }
    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset) { m_offset = offset; }
    bool IsTrigger() const { return m_isTrigger; }
    bool Dynamic() const { return m_dynamic; }
    void SetDynamic(bool dynamic) { m_dynamic = dynamic; }

    /// Whether a world point lies inside the shape now.
    bool OverlapPoint(Vec2 point) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Shape m_shape = Shape::Circle;
    float m_radius = 0.5f;
    Vec2 m_size{1, 1};
    Vec2 m_offset;
    bool m_isTrigger = false;
    bool m_dynamic = false;
};

/// Queries of the 2D physics world.
class Physics2D {
public:
    /// Every enabled collider containing `point` (a ray with zero direction).
    static std::vector<Collider2D*> RaycastAll(Vec2 point);
};

}  // namespace Engine
