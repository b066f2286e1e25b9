/*
 * Converts view rectangles, whose y runs up, to the y-down pixels of SDL's current target and
 * draws them. Begin sets the viewport and clears the clips, and End gives the whole window back.
 * In between, ToSdl measures from m_left and m_top, which BeginLayer moves to the layer's corner
 * and EndLayer puts back to the view's. Clips form a stack whose top, already cut to those below,
 * is the one in force.
 */
#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace Engine {
namespace {
Uint8 Channel(float v) { return Uint8(std::lround(Clamp01(v) * 255)); }
}  // namespace

Rect FitCentred(Vec2 natural, const Rect& box) {
    if (natural.x <= 0 || natural.y <= 0) return box;
    // The tighter side decides: 200x100 in a 100x100 box scales by 0.5 to 100x50, with 25 left
    // above and below.
    const float scale = std::min(box.width / natural.x, box.height / natural.y);
    const float w = natural.x * scale, h = natural.y * scale;
    return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

void SdlPainter::Begin(const Letterbox& view) {
    m_view = view;
    m_left = 0;
    m_top = float(view.height);
    m_clips.clear();
    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const SDL_Rect viewport{view.x, view.y, view.width, view.height};
    SDL_RenderSetViewport(m_renderer, &viewport);
}

void SdlPainter::End() {
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderSetViewport(m_renderer, nullptr);
}

SDL_FRect SdlPainter::ToSdl(const Rect& rect) const {
    // SDL wants the top edge: in a view 600 high, a rectangle at y 100 and 50 high starts at 600 -
    // 100 - 50 = 450.
    return {rect.x - m_left, m_top - rect.y - rect.height, rect.width, rect.height};
}

void SdlPainter::Fill(const Rect& rect, Color color) {
    // Blending an opaque colour gives the same pixels at a far higher cost.
    const Uint8 alpha = Channel(color.a);
    SDL_SetRenderDrawBlendMode(m_renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
    const SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(m_renderer, &r);
}

void SdlPainter::Draw(SDL_Texture* texture, const Rect& rect, Color tint, float degrees, bool flipX, bool flipY,
                      std::optional<Vec2> pivot) {
    if (!texture) return;
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    const SDL_FRect r = ToSdl(rect);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL's centre is from the rectangle's top-left, y down.
    SDL_FPoint centre{r.w / 2, r.h / 2};
    // For a rectangle at y 100 and 50 high, a pivot at y 110 lies 40 below the top edge.
    if (pivot) centre = {pivot->x - rect.x, rect.y + rect.height - pivot->y};
    // SDL turns clockwise on a y-down screen.
    SDL_RenderCopyExF(m_renderer, texture, nullptr, &r, -degrees, &centre, SDL_RendererFlip(flip));
}

void SdlPainter::Copy(SDL_Texture* texture) {
    const SDL_Rect whole{0, 0, m_view.width, m_view.height};
    SDL_RenderCopy(m_renderer, texture, nullptr, &whole);
}

void SdlPainter::Copy(SDL_Texture* texture, const Rect& area) {
    const SDL_FRect r = ToSdl(area);
    SDL_RenderCopyF(m_renderer, texture, nullptr, &r);
}

bool SdlPainter::BeginLayer(SDL_Texture* target, std::optional<Rect> area) {
    if (SDL_SetRenderTarget(m_renderer, target) != 0) {
        Log::Warning(std::string("Cannot draw into a texture: ") + SDL_GetError());
        return false;
    }
    // The area's top-left becomes the target's (0, 0): an area at (100, 200) of 50x40 sets m_left
    // to 100 and m_top to 240.
    if (area) {
        m_left = area->x;
        m_top = area->y + area->height;
    }
    return true;
}

void SdlPainter::EndLayer() {
    m_left = 0;
    m_top = float(m_view.height);
    SDL_SetRenderTarget(m_renderer, nullptr);
    const SDL_Rect viewport{m_view.x, m_view.y, m_view.width, m_view.height};
    SDL_RenderSetViewport(m_renderer, &viewport);
    ApplyClip();
}

void SdlPainter::PushClip(const Rect& rect) {
    const SDL_FRect f = ToSdl(rect);
    // Rounded outwards so that partly covered pixels stay visible: x 10.4 and width 5.2 give 10 to
    // 16, a width of 6.
    SDL_Rect clip{int(std::floor(f.x)), int(std::floor(f.y)), 0, 0};
    clip.w = std::max(0, int(std::ceil(f.x + f.w)) - clip.x);
    clip.h = std::max(0, int(std::ceil(f.y + f.h)) - clip.y);
    // With no overlap an empty clip is still pushed: it hides what is drawn under it and keeps
    // each PopClip matched to its PushClip.
    if (!m_clips.empty() && !SDL_IntersectRect(&clip, &m_clips.back(), &clip)) clip = {0, 0, 0, 0};
    m_clips.push_back(clip);
    ApplyClip();
}

void SdlPainter::PopClip() {
    if (!m_clips.empty()) m_clips.pop_back();
    ApplyClip();
}

void SdlPainter::ApplyClip() { SDL_RenderSetClipRect(m_renderer, m_clips.empty() ? nullptr : &m_clips.back()); }

}  // namespace Engine
