#include "platform/sdl/SdlWorldPass.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace Engine {
namespace {

// A turned sprite stays within the circle through its corners.
bool OutsideView(const Rect& r, const SdlPainter& painter) {
    const float radius = std::hypot(r.width, r.height) / 2;
    const Vec2 c = r.Center();
    return c.x + radius < 0 || c.y + radius < 0 || c.x - radius > float(painter.ViewWidth()) ||
           c.y - radius > float(painter.ViewHeight());
}

}  // namespace

void SdlWorldPass::Draw(SdlPainter& painter, const Camera& camera) {
    m_batch.clear();
    World::Current().ForEachObject([this](GameObject& object) {
        const auto* renderer = object.GetComponent<SpriteRenderer>();
        if (renderer && renderer->GetSprite() && renderer->IsActiveAndEnabled()) m_batch.push_back(renderer);
    });
    std::stable_sort(m_batch.begin(), m_batch.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    for (const SpriteRenderer* renderer : m_batch) DrawSprite(painter, camera, *renderer);
}

void SdlWorldPass::DrawSprite(SdlPainter& painter, const Camera& camera, const SpriteRenderer& renderer) {
    const GameObject& object = *renderer.GetGameObject();
    const Vec2 scale = object.Scale();
    const float pixelsPerUnit = 1 / camera.UnitsPerPixel();
    const Vec2 box{renderer.Size().x * std::abs(scale.x) * pixelsPerUnit,
                   renderer.Size().y * std::abs(scale.y) * pixelsPerUnit};
    const Vec3 centre = camera.WorldToScreenPoint(object.Position());
    const SpriteAsset& sprite = *renderer.GetSprite();
    const Rect rect = FitCentred(m_textures.NaturalSize(sprite),
                                 {centre.x - box.x / 2, centre.y - box.y / 2, box.x, box.y});
    if (rect.width < 0.5f || rect.height < 0.5f || OutsideView(rect, painter)) return;
    SDL_Texture* texture = m_textures.Get(sprite, {rect.width, rect.height});
    painter.Draw(texture, rect, renderer.GetColor(), object.Rotation(), renderer.FlipX() != (scale.x < 0),
                 scale.y < 0);
}

}  // namespace Engine
