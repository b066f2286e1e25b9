#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class SpriteRenderer;
}

/// On the scenery drawn for a 9-unit-wide view: a window wider than 9:16 sees it scaled up
/// about `m_pivot` until it spans the window's width, so no flat colour shows beside it.
/// Sprites that an animator moves (the drifting clouds) are left as they are: they pass
/// behind what covers them.
class WideWindowCover : public Engine::Component {
public:
    static constexpr float kSceneryWidth = 9;  // world units
    Engine::Vec3 m_pivot;                      // world point that stays put

    void Start() override;
    void LateUpdate() override;

private:
    struct Piece {
        Engine::Ref<Engine::SpriteRenderer> renderer;
        Engine::Vec3 position;  // at scale 1
        Engine::Vec2 size, pictureSize;
    };
    void Collect(Engine::GameObject& object);

    std::vector<Piece> m_pieces;
    float m_scale = 1;
};
