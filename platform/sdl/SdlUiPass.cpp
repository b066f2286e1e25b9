#include "platform/sdl/SdlUiPass.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"

namespace Engine {

SdlUiPass::Stretch SdlUiPass::Stretch::About(Vec2 pivot, Vec2 scale) const {
    // This stretch after scaling about the pivot (in unstretched pixels).
    return {sx * scale.x, sy * scale.y, sx * pivot.x * (1 - scale.x) + ox, sy * pivot.y * (1 - scale.y) + oy};
}

void SdlUiPass::Draw(SdlPainter& painter) {
    m_canvases.clear();
    World::Current().ForEachObject([this](GameObject& object) {
        const auto* canvas = object.GetComponent<Canvas>();
        if (!object.Parent() && canvas && canvas->IsActiveAndEnabled()) m_canvases.push_back(&object);
    });
    std::stable_sort(m_canvases.begin(), m_canvases.end(), [](const GameObject* a, const GameObject* b) {
        return a->GetComponent<Canvas>()->SortingOrder() < b->GetComponent<Canvas>()->SortingOrder();
    });
    for (const GameObject* canvas : m_canvases) DrawTree(painter, *canvas, {});
}

void SdlUiPass::DrawTree(SdlPainter& painter, const GameObject& object, Stretch stretch) {
    if (!object.ActiveSelf()) return;
    const auto* transform = object.GetComponent<RectTransform>();
    Rect rect{};
    if (transform) {
        const Rect own = transform->ScreenRect();
        const Vec2 scale = object.LocalScale();
        if (scale.x != 1 || scale.y != 1)
            stretch = stretch.About({own.x + own.width * transform->Pivot().x, own.y + own.height * transform->Pivot().y},
                                    scale);
        rect = stretch.Apply(own);
        DrawImage(painter, object, rect);
        if (const auto* text = object.GetComponent<Text>(); text && text->IsActiveAndEnabled())
            m_labels.Draw(painter, *text, rect, int(std::lround(text->FontSize() * Canvas::ScaleFactor())),
                          {stretch.sx, stretch.sy});
    }
    const bool clip = transform && object.GetComponent<ScrollList>();
    if (clip) painter.PushClip(rect);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawTree(painter, *object.Child(i), stretch);
    if (clip) painter.PopClip();
}

void SdlUiPass::DrawImage(SdlPainter& painter, const GameObject& object, const Rect& rect) {
    const auto* image = object.GetComponent<Image>();
    if (!image || !image->IsActiveAndEnabled()) return;
    if (!image->GetSprite()) return painter.Fill(rect, image->GetColor());
    const SpriteAsset& sprite = *image->GetSprite();
    const Rect drawn = image->PreserveAspect() ? FitCentred(m_textures.NaturalSize(sprite), rect) : rect;
    const auto* button = object.GetComponent<Button>();
    const bool grey = button && !button->Interactable();
    painter.Draw(m_textures.Get(sprite, {drawn.width, drawn.height}, grey), drawn, image->GetColor());
}

}  // namespace Engine
