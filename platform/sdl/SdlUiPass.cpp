/*
 * Walks the UI tree of each root canvas in sorting order, either drawing it or, without a painter,
 * only asking for the textures and labels a draw would need. Both ways run through the same
 * recursion and the same size calculations, so that what is prepared matches what is drawn later.
 * The stretch is handed down by value, so a scale affects an object's subtree but not its
 * siblings.
 */
#include "platform/sdl/SdlUiPass.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/sdl/ScaleAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"

namespace Engine {
namespace {

// At least one pixel, so a very thin element still asks for a valid size: 0.3 gives 1, 12.5 gives
// 13.
int Pixels(float v) { return std::max(1, int(std::lround(v))); }

// A rectangle of the texture's own size centred in `box`, on whole pixels.
Rect Unscaled(SDL_Texture* texture, const Rect& box) {
    // These stay zero for a null texture, which gives an empty rectangle at the box's centre.
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return {std::round(box.x + (box.width - float(w)) / 2), std::round(box.y + (box.height - float(h)) / 2), float(w),
            float(h)};
}

}  // namespace

// The offset keeps the pivot where it was: with sx 2, ox 10, pivot 100 and scale 0.5, the new sx
// is 1 and ox 110, so 100 still lands on 210.
SdlUiPass::Stretch SdlUiPass::Stretch::About(Vec2 pivot, Vec2 scale) const {
    // This stretch after scaling about the pivot (in unstretched pixels).
    return {sx * scale.x, sy * scale.y, sx * pivot.x * (1 - scale.x) + ox, sy * pivot.y * (1 - scale.y) + oy, animated};
}

void SdlUiPass::CollectCanvases(bool hiddenToo) {
    std::vector<const Canvas*> canvases;
    // A canvas below another object is reached through its root's tree; listing it here too would
    // draw it twice.
    for (const Canvas* canvas : World::Current().ComponentsOfType<Canvas>())
        if (!canvas->GetGameObject()->Parent() && (hiddenToo || canvas->IsActiveAndEnabled()))
            canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    m_canvases.clear();
    for (const Canvas* canvas : canvases) m_canvases.push_back(canvas->GetGameObject());
}

void SdlUiPass::Draw(SdlPainter& painter) {
    CollectCanvases(false);
    for (const GameObject* canvas : m_canvases) DrawTree(&painter, *canvas, {});
}

void SdlUiPass::Prepare(bool shownOnly) {
    m_shownOnly = shownOnly;
    CollectCanvases(!shownOnly);
    for (const GameObject* canvas : m_canvases) DrawTree(nullptr, *canvas, {});
}

void SdlUiPass::DrawTree(SdlPainter* painter, const GameObject& object, Stretch stretch) {
    const bool hiddenToo = !painter && !m_shownOnly;
    if (!hiddenToo && !object.ActiveSelf()) return;
    const auto* transform = object.GetComponent<RectTransform>();
    // Stays set for the whole subtree, since an ancestor's animation resizes the descendants as
    // well.
    stretch.animated = stretch.animated || AnimatedScaleRange(object).has_value();
    Rect rect{};
    if (transform) {
        const Rect own = transform->ScreenRect();
        const Vec2 scale = object.LocalScale();
        if (scale.x != 1 || scale.y != 1)
            stretch = stretch.About(
                {own.x + own.width * transform->Pivot().x, own.y + own.height * transform->Pivot().y}, scale);
        rect = stretch.Apply(own);
        const auto* image = object.GetComponent<Image>();
        if (image && (hiddenToo || image->IsActiveAndEnabled())) {
            const auto* button = object.GetComponent<Button>();
            const bool grey = button && !button->Interactable();
            const Picture picture = Place(object, rect, stretch, grey);
            if (!painter && button) Place(object, rect, stretch, !grey);  // either may show
            if (painter && image->GetSprite()) painter->Draw(picture.texture, picture.at, image->GetColor());
            else if (painter) painter->Fill(rect, image->GetColor());
        }
        const auto* text = object.GetComponent<Text>();
        const int lineHeight = text ? int(std::lround(text->FontSize() * Canvas::ScaleFactor())) : 0;
        if (text && painter && text->IsActiveAndEnabled())
            m_labels.Draw(*painter, *text, rect, lineHeight, {stretch.sx, stretch.sy}, stretch.animated);
        else if (text && !painter && (hiddenToo || text->IsActiveAndEnabled()))
            m_labels.Prepare(*text, rect, lineHeight, {stretch.sx, stretch.sy}, stretch.animated);
    }
    // Pushed only after the list's own image and text are drawn, so just the children are clipped.
    const bool clip = painter && transform && object.GetComponent<ScrollList>();
    if (clip) painter->PushClip(rect);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawTree(painter, *object.Child(i), stretch);
    if (clip) painter->PopClip();
}

// A steady picture is made at the size it is shown at and copied unscaled; one whose
// scale animates is made at its unstretched size and stretched while it animates.
SdlUiPass::Picture SdlUiPass::Place(const GameObject& object, const Rect& rect, const Stretch& stretch, bool grey) {
    const auto* image = object.GetComponent<Image>();
    if (!image->GetSprite()) return {};
    const SpriteAsset& sprite = *image->GetSprite();
    // Dividing by an animated stretch gives back the unstretched size: 200 pixels shown at 1.1 are
    // 220, and 220 / 1.1 asks for the same 200 wide texture in every frame.
    const float sx = stretch.animated ? stretch.sx : 1, sy = stretch.animated ? stretch.sy : 1;
    if (!image->PreserveAspect() && m_textures.Sliced(sprite)) {
        // A steady slice is laid out at its stretched size, so its corners must include the
        // stretch; an animated one gets it when copied.
        const float corners = Canvas::ScaleFactor() * (stretch.animated ? 1 : std::min(stretch.sx, stretch.sy));
        SDL_Texture* t = m_textures.Slice(sprite, Pixels(rect.width / sx), Pixels(rect.height / sy), corners, grey);
        return {t, stretch.animated ? rect : Unscaled(t, rect)};
    }
    const Rect drawn = image->PreserveAspect() ? FitCentred(m_textures.NaturalSize(sprite), rect) : rect;
    SDL_Texture* t = m_textures.Exact(sprite, Pixels(drawn.width / sx), grey);
    if (!t || stretch.animated) return {t, drawn};
    // A picture stretched out of its aspect is scaled on the other axis.
    const Rect exact = Unscaled(t, drawn);
    // The texture's height follows the picture's aspect: a 100 x 50 picture in a 200 x 140
    // rectangle comes out 200 x 100, so it is stretched to 140. A difference of up to one pixel
    // counts as rounding and is copied unscaled.
    return {t, std::abs(exact.height - drawn.height) > 1 ? drawn : exact};
}

}  // namespace Engine
