#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

/// An orthographic camera looking down -z at its object's position. Screen points are
/// pixels of the game view with the origin at the bottom-left, y up.
class Camera : public Component {
public:
    /// The first enabled camera (the main camera), or none.
    static Camera* Main();

    /// Half the safe area's height in world units (the screen may show more).
    float OrthographicSize() const { return m_size; }
    void SetOrthographicSize(float size) { m_size = size; }
    Color Background() const { return m_background; }
    void SetBackground(Color c) { m_background = c; }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World units per screen pixel at the current screen size.
    float UnitsPerPixel() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_size = 5;
    Color m_background{0.2f, 0.5f, 0.8f, 1};
};

}  // namespace Engine
