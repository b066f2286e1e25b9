#pragma once
#include <vector>

#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlTextures.h"

namespace Engine {

class Camera;
class SpriteRenderer;

/// Draws the world's sprite renderers through the main camera: lower sorting orders
/// first, equal orders in hierarchy order.
class SdlWorldPass {
public:
    explicit SdlWorldPass(SdlTextures& textures) : m_textures(textures) {}
    void Draw(SdlPainter& painter, const Camera& camera);

private:
    void DrawSprite(SdlPainter& painter, const Camera& camera, const SpriteRenderer& renderer);

    SdlTextures& m_textures;
    std::vector<const SpriteRenderer*> m_batch;  // kept to spare an allocation per frame
};

}  // namespace Engine
