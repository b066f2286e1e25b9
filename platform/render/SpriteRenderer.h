#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/services/Resources.h"

namespace Engine {

/// Draws a sprite centred on its object, fitted into a box of world units and
/// turned by the object's z rotation. Higher sorting orders draw on top.
class SpriteRenderer : public Component {
public:
    const Sprite& GetSprite() const { return m_sprite; }
    void SetSprite(Sprite sprite) { m_sprite = std::move(sprite); }
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    /// World size of the drawn box (before the object's scale); default 1 x 1.
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size) { m_size = size; }
    /// The world size of the one picture it is drawn from, scaled: for a size that
    /// changes every frame (no picture is made for each size), or smaller than drawn for
    /// smooth art (fewer pixels to make and keep). Zero (the default): the drawn size.
    Vec2 PictureSize() const { return m_pictureSize; }
    void SetPictureSize(Vec2 size) { m_pictureSize = size; }

private:
    Sprite m_sprite;
    Color m_color;
    bool m_flipX = false;
    int m_sortingOrder = 0;
    Vec2 m_size{1, 1};
    Vec2 m_pictureSize;
};

}  // namespace Engine
