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
    Collect(painter, camera);
    const Color background = camera.Background();
    const auto paint = [this, &painter](const SpriteDraw& draw) { Paint(painter, draw); };
    const std::size_t drawn = m_backdrop.Draw(painter, {background.r, background.g, background.b, 1}, m_draws, paint);
    for (std::size_t i = drawn; i < m_draws.size(); ++i) Paint(painter, m_draws[i]);
}

void SdlWorldPass::Collect(const SdlPainter& painter, const Camera& camera) {
    m_batch.clear();
    World::Current().ForEachObject([this](GameObject& object) {
        const auto* renderer = object.GetComponent<SpriteRenderer>();
        if (renderer && renderer->GetSprite() && renderer->IsActiveAndEnabled()) m_batch.push_back(renderer);
    });
    std::stable_sort(m_batch.begin(), m_batch.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    m_draws.clear();
    for (const SpriteRenderer* renderer : m_batch) Measure(painter, camera, *renderer);
}

void SdlWorldPass::Measure(const SdlPainter& painter, const Camera& camera, const SpriteRenderer& renderer) {
    const GameObject& object = *renderer.GetGameObject();
    const Vec2 scale = object.Scale();
    const float pixelsPerUnit = 1 / camera.UnitsPerPixel();
    const Vec2 box{renderer.Size().x * std::abs(scale.x) * pixelsPerUnit,
                   renderer.Size().y * std::abs(scale.y) * pixelsPerUnit};
    const Vec3 centre = camera.WorldToScreenPoint(object.Position());
    const Sprite& sprite = renderer.GetSprite();
    const Rect rect = FitCentred(m_textures.NaturalSize(*sprite),
                                 {centre.x - box.x / 2, centre.y - box.y / 2, box.x, box.y});
    if (rect.width < 0.5f || rect.height < 0.5f || OutsideView(rect, painter)) return;
    m_draws.push_back({sprite, rect, renderer.GetColor(), object.Rotation(), renderer.FlipX() != (scale.x < 0),
                       scale.y < 0});
}

void SdlWorldPass::Paint(SdlPainter& painter, const SpriteDraw& draw) {
    SDL_Texture* texture = m_textures.GetAtMost(*draw.sprite, {draw.rect.width, draw.rect.height});
    painter.Draw(texture, draw.rect, draw.tint, draw.degrees, draw.flipX, draw.flipY);
}

}  // namespace Engine
