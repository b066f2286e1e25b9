#pragma once
#include <vector>

#include "platform/sdl/SdlBackdrop.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlTextures.h"

namespace Engine {

class Camera;
class SpriteRenderer;

/// Draws the camera's background and the world's sprite renderers through the main
/// camera: lower sorting orders first, equal orders in hierarchy order. The steady
/// bottom of that list is kept as one picture (SdlBackdrop). A sprite is drawn from a
/// texture of its shown pixel size on whole pixels, unless an animator scales it (then
/// from one of the largest size it reaches, scaled) or it has a picture size.
class SdlWorldPass {
public:
    SdlWorldPass(SDL_Renderer* renderer, SdlTextures& textures) : m_textures(textures), m_backdrop(renderer) {}
    void Draw(SdlPainter& painter, const Camera& camera);
    /// Makes the textures of every sprite renderer (only the shown ones, or hidden ones
    /// too), with each frame of its animator.
    void Prepare(const Camera& camera, bool shownOnly);
    /// The renderer lost its textures (a device reset).
    void Forget() { m_backdrop.Forget(); }

private:
    void Collect(const SdlPainter& painter, const Camera& camera);
    /// Where the sprite lands in view pixels, `size` world units at its object's scale.
    Rect Box(const Camera& camera, const SpriteRenderer& renderer, const SpriteAsset& sprite, Vec2 size);
    /// The width of the picture the sprite is drawn from.
    int PictureWidth(const Camera& camera, const SpriteRenderer& renderer, const SpriteAsset& sprite);
    void Measure(const SdlPainter& painter, const Camera& camera, const SpriteRenderer& renderer);
    void PrepareRenderer(const Camera& camera, const SpriteRenderer& renderer);
    void Paint(SdlPainter& painter, const SpriteDraw& draw);

    SdlTextures& m_textures;
    SdlBackdrop m_backdrop;
    // Kept to spare allocations per frame.
    std::vector<const SpriteRenderer*> m_batch;
    std::vector<SpriteDraw> m_draws;
};

}  // namespace Engine
