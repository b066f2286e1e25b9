/*
 * Enabled cameras keep themselves in a shared list, and the conversions map between world units
 * and screen pixels around the camera's position. Both directions use the same scale for x and y,
 * so they undo each other.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/SafeArea.h"

namespace Engine {
namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

// The order is that of enabling, so a camera switched off and on again moves behind the others.
Camera* Camera::Main() { return EnabledCameras().empty() ? nullptr : EnabledCameras().front(); }

void Camera::OnEnable() { EnabledCameras().push_back(this); }
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

// The size spans the safe area's height: a taller screen shows more world above and below.
float Camera::UnitsPerPixel() const { return 2 * m_size / std::max(SafeArea::Current().height, 1.0f); }

// The camera's position lands at the screen centre. With size 5 and a safe area 960 pixels high, a
// point 5 units above it lands 480 pixels higher.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = GetGameObject()->Position();
    const float upp = UnitsPerPixel();
    return {(world.x - eye.x) / upp + Screen::Width() * 0.5f, (world.y - eye.y) / upp + Screen::Height() * 0.5f,
            world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = GetGameObject()->Position();
    const float upp = UnitsPerPixel();
    return {(screen.x - Screen::Width() * 0.5f) * upp + eye.x, (screen.y - Screen::Height() * 0.5f) * upp + eye.y,
            screen.z + eye.z};
}

}  // namespace Engine
