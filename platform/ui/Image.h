#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/services/Resources.h"

namespace Engine {

/// A picture filling its RectTransform (tinted by its colour; without a sprite, a
/// plain rectangle of that colour). Raycast targets catch pointer presses.
class Image : public Component {
public:
    const Sprite& GetSprite() const { return m_sprite; }
    void SetSprite(Sprite sprite) { m_sprite = std::move(sprite); }
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }
    /// Keep the sprite's aspect inside the rectangle.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }

private:
    Sprite m_sprite;
    Color m_color;
    bool m_raycastTarget = true;
    bool m_preserveAspect = false;
};

}  // namespace Engine
