#include "platform/sdl/SdlWorldPass.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/ScaleAnimation.h"

namespace Engine {
namespace {

// A turned sprite stays within the circle through its corners.
bool OutsideView(const Rect& r, const SdlPainter& painter) {
    // The circle holds at any rotation: a 30x40 sprite has a radius of 25 around its centre. One
    // that just touches the edge still counts as in view.
    const float radius = std::hypot(r.width, r.height) / 2;
    const Vec2 c = r.Center();
    return c.x + radius < 0 || c.y + radius < 0 || c.x - radius > float(painter.ViewWidth()) ||
           c.y - radius > float(painter.ViewHeight());
}

using ScaleFactors = std::optional<std::pair<float, float>>;

// The width of the picture a sprite `width` pixels wide is drawn from: its own, or
// the largest its animation reaches (in steps of 8 pixels, so that the rounding of
// the changing sizes does not ask for a new picture).
int TextureWidth(float width, const ScaleFactors& factors) {
    if (!factors) return std::max(1, int(std::lround(width)));
    // A width of 50 that may still double and a width of 100 at its largest both give 100 / 8 =
    // 12.5, rounded up to 13, so 104. The small subtraction keeps float noise just above a
    // multiple of 8 from adding a step.
    return 8 * std::max(1, int(std::ceil(width * factors->second / 8 - 1e-3f)));
}

Rect Snapped(const Rect& r) {
    const float left = std::round(r.x), bottom = std::round(r.y);
    return {left, bottom, std::round(r.x + r.width) - left, std::round(r.y + r.height) - bottom};
}

bool HasPictureSize(const SpriteRenderer& renderer) {
    return renderer.PictureSize().x > 0 && renderer.PictureSize().y > 0;
}

}  // namespace

void SdlWorldPass::Draw(SdlPainter& painter, const Camera& camera) {
    Collect(painter, camera);
    const Color background = camera.Background();
    const auto paint = [this, &painter](const SpriteDraw& draw) { Paint(painter, draw); };
    // The count returned is how many entries at the front of the list are already on screen;
    // painting resumes there, so that none is drawn twice.
    const std::size_t drawn = m_backdrop.Draw(painter, {background.r, background.g, background.b, 1}, m_draws, paint);
    for (std::size_t i = drawn; i < m_draws.size(); ++i) Paint(painter, m_draws[i]);
}

void SdlWorldPass::Collect(const SdlPainter& painter, const Camera& camera) {
    m_batch.clear();
    for (const SpriteRenderer* renderer : World::Current().ComponentsOfType<SpriteRenderer>())
        if (renderer->GetSprite() && renderer->IsActiveAndEnabled()) m_batch.push_back(renderer);
    std::stable_sort(m_batch.begin(), m_batch.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    m_draws.clear();
    for (const SpriteRenderer* renderer : m_batch) Measure(painter, camera, *renderer);
}

Rect SdlWorldPass::Box(const Camera& camera, const SpriteRenderer& renderer, const SpriteAsset& sprite, Vec2 size) {
    const GameObject& object = *renderer.GetGameObject();
    const Vec2 s = object.Scale();
    const float pixels = 1 / camera.UnitsPerPixel();
    const Vec2 box{size.x * std::abs(s.x) * pixels, size.y * std::abs(s.y) * pixels};
    const Vec3 centre = camera.WorldToScreenPoint(object.Position());
    return FitCentred(m_textures.NaturalSize(sprite), {centre.x - box.x / 2, centre.y - box.y / 2, box.x, box.y});
}

int SdlWorldPass::PictureWidth(const Camera& camera, const SpriteRenderer& renderer, const SpriteAsset& sprite) {
    const auto factors = AnimatedScaleFactors(*renderer.GetGameObject());
    if (HasPictureSize(renderer)) return TextureWidth(Box(camera, renderer, sprite, renderer.PictureSize()).width, {});
    return TextureWidth(Box(camera, renderer, sprite, renderer.Size()).width, factors);
}

// A steady sprite is drawn from a picture of its own pixel size, centred on a whole
// pixel; one whose scale animates, or that has a picture size, from one picture, scaled.
void SdlWorldPass::Measure(const SdlPainter& painter, const Camera& camera, const SpriteRenderer& renderer) {
    const GameObject& object = *renderer.GetGameObject();
    const Sprite& sprite = renderer.GetSprite();
    const Rect rect = Box(camera, renderer, *sprite, renderer.Size());
    if (rect.width < 0.5f || rect.height < 0.5f || OutsideView(rect, painter)) return;
    const Vec2 scale = object.Scale();
    const bool scaled = HasPictureSize(renderer) || AnimatedScaleFactors(object);
    SpriteDraw draw{sprite,
                    rect,
                    renderer.GetColor(),
                    object.Rotation(),
                    renderer.FlipX() != (scale.x < 0),
                    scale.y < 0,
                    PictureWidth(camera, renderer, *sprite)};
    int w = 0, h = 0;
    if (!scaled) {
        const Cut cut = m_textures.Cropped(*sprite, draw.textureWidth).cut;
        w = cut.wholeWidth;
        h = cut.wholeHeight;
    }
    if (w > 0)
        draw.rect = {std::round(rect.x + (rect.width - float(w)) / 2),
                     std::round(rect.y + (rect.height - float(h)) / 2), float(w), float(h)};
    // A scaled picture's edges on whole pixels too: some renderers leave a partly
    // covered last column out.
    else if (HasPictureSize(renderer)) draw.rect = Snapped(rect);
    m_draws.push_back(draw);
}

// The drawn part of the picture where it lies in the whole, turned about the whole's centre.
void SdlWorldPass::Paint(SdlPainter& painter, const SpriteDraw& draw) {
    const auto [texture, cut] = m_textures.Cropped(*draw.sprite, draw.textureWidth);
    painter.Draw(texture, cut.Within(draw.rect, draw.flipX, draw.flipY), draw.tint, draw.degrees, draw.flipX,
                 draw.flipY, draw.rect.Center());
}

void SdlWorldPass::Prepare(const Camera& camera, bool shownOnly) {
    for (const SpriteRenderer* renderer : World::Current().ComponentsOfType<SpriteRenderer>())
        if (!shownOnly || renderer->IsActiveAndEnabled()) PrepareRenderer(camera, *renderer);
}

void SdlWorldPass::PrepareRenderer(const Camera& camera, const SpriteRenderer& renderer) {
    const GameObject& object = *renderer.GetGameObject();
    std::vector<Sprite> sprites;
    if (renderer.GetSprite()) sprites.push_back(renderer.GetSprite());
    const auto* animator = object.GetComponent<Animator>();
    if (const AnimatorController* controller = animator ? animator->Controller() : nullptr)
        for (const AnimationState& state : controller->states)
            sprites.insert(sprites.end(), state.frames.begin(), state.frames.end());
    for (const Sprite& sprite : sprites)
        if (sprite) m_textures.Cropped(*sprite, PictureWidth(camera, renderer, *sprite));
}

}  // namespace Engine
