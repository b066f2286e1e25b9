#include "platform/sdl/SdlBackdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

// Moving sprites in the run may cover (where they were and are) this share of the view.
constexpr float kMovingShare = 0.25f;
// Past this share of a picture, drawing all of it again is as cheap.
constexpr float kDamageShare = 0.5f;

// Whole pixels around everything the sprite may touch (a turned one stays within the
// circle through its corners).
Rect Bounds(const SpriteDraw& draw) {
    Rect r = draw.rect;
    if (draw.degrees != 0) {
        const float radius = std::hypot(r.width, r.height) / 2;
        const Vec2 c = r.Center();
        r = {c.x - radius, c.y - radius, 2 * radius, 2 * radius};
    }
    const float left = std::floor(r.x) - 1, bottom = std::floor(r.y) - 1;
    return {left, bottom, std::ceil(r.x + r.width) + 1 - left, std::ceil(r.y + r.height) + 1 - bottom};
}

Rect Union(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x + a.width, b.x + b.width) - left,
            std::max(a.y + a.height, b.y + b.height) - bottom};
}

Rect Clipped(const Rect& r, const Rect& within) {
    const float left = std::max(r.x, within.x), bottom = std::max(r.y, within.y);
    const float right = std::min(r.x + r.width, within.x + within.width);
    const float top = std::min(r.y + r.height, within.y + within.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

float Area(const Rect& r) { return r.width * r.height; }

Rect View(const SdlPainter& painter) { return {0, 0, float(painter.ViewWidth()), float(painter.ViewHeight())}; }

// The background, then each of `draws` that overlaps `rect`, inside it.
void Compose(SdlPainter& painter, Color background, std::span<const SpriteDraw> draws, const Rect& rect,
             const SdlBackdrop::Paint& paint) {
    painter.PushClip(rect);
    painter.Fill(rect, background);
    for (const SpriteDraw& draw : draws)
        if (Overlap(Bounds(draw), rect)) paint(draw);
    painter.PopClip();
}

}  // namespace

std::size_t SdlBackdrop::Draw(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws,
                              const Paint& paint) {
    Age(draws);
    const std::size_t count = RunLength(painter, draws);
    if (count == 0 || !UpdateBeneath(painter, background, draws, count, paint) ||
        !Update(painter, m_whole, View(painter), background, std::span(draws).first(count), paint)) {
        m_whole.valid = false;
        painter.Fill(View(painter), background);
        return 0;
    }
    painter.Copy(m_whole.texture);
    return count;
}

void SdlBackdrop::Age(const std::vector<SpriteDraw>& draws) {
    m_age.resize(draws.size(), 0);
    for (std::size_t i = 0; i < draws.size(); ++i)
        m_age[i] = i < m_last.size() && draws[i] == m_last[i] ? m_age[i] + 1 : 0;
    m_last = draws;
}

// Up to the last settled sprite before the moving ones cover too much. A moving sprite
// is charged where it is and where it goes, whether it changed this frame or not, so
// that the run does not flicker between lengths.
std::size_t SdlBackdrop::RunLength(const SdlPainter& painter, const std::vector<SpriteDraw>& draws) const {
    const float budget = kMovingShare * Area(View(painter));
    float moving = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (Settled(i)) {
            count = i + 1;
            continue;
        }
        moving += 2 * Area(Clipped(Bounds(draws[i]), View(painter)));
        if (moving > budget) break;
    }
    return count;
}

std::size_t SdlBackdrop::FirstMoving(std::size_t count) const {
    std::size_t first = 0;
    while (first < count && Settled(first)) ++first;
    return first;
}

// A texture of the area's size; what it showed is kept only where the area stays.
bool SdlBackdrop::Fit(Layer& layer, const Rect& area) {
    const int width = int(area.width), height = int(area.height);
    int w = 0, h = 0;
    if (layer.texture && SDL_QueryTexture(layer.texture, nullptr, nullptr, &w, &h) == 0 && w == width && h == height) {
        if (area.x != layer.area.x || area.y != layer.area.y) layer.valid = false;
        layer.area = area;
        return true;
    }
    Drop(layer);
    layer.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!layer.texture) {
        Log::Warning(std::string("No backdrop texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_NONE);
    layer.area = area;
    return true;
}

// Where the layer differs from the background and `held`.
std::vector<Rect> SdlBackdrop::Damage(const Layer& layer, Color background, std::span<const SpriteDraw> held) {
    if (!layer.valid || background != layer.background) return {layer.area};
    std::vector<Rect> damage;
    float area = 0;
    const auto add = [&](const Rect& r) {
        const Rect clipped = Clipped(r, layer.area);
        if (Area(clipped) <= 0) return;
        damage.push_back(clipped);
        area += Area(clipped);
    };
    const std::vector<SpriteDraw>& was = layer.held;
    for (std::size_t i = 0; i < std::max(held.size(), was.size()); ++i) {
        if (i >= held.size()) add(Bounds(was[i]));
        else if (i >= was.size()) add(Bounds(held[i]));
        else if (!(held[i] == was[i])) add(Union(Bounds(was[i]), Bounds(held[i])));
    }
    if (area > kDamageShare * Area(layer.area)) return {layer.area};
    return damage;
}

bool SdlBackdrop::Update(SdlPainter& painter, Layer& layer, const Rect& area, Color background,
                         std::span<const SpriteDraw> held, const Paint& paint) {
    if (!Fit(layer, area)) return false;
    const std::vector<Rect> damage = Damage(layer, background, held);
    if (damage.empty()) return true;
    if (!painter.BeginLayer(layer.texture, area)) return false;
    for (const Rect& rect : damage) Mend(painter, layer, background, held, rect, paint);
    painter.EndLayer();
    layer.valid = true;
    layer.background = background;
    layer.held.assign(held.begin(), held.end());
    return true;
}

// The band of rows the moving sprites cover, as the sprites before the first of them
// draw it; kept while they stay inside it. Made before the whole picture is mended.
bool SdlBackdrop::UpdateBeneath(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws,
                                std::size_t count, const Paint& paint) {
    const std::size_t first = FirstMoving(count);
    float bottom = float(painter.ViewHeight()), top = 0;
    for (std::size_t i = first; i < count; ++i) {
        const Rect r = Clipped(Bounds(draws[i]), View(painter));
        if (Settled(i) || Area(r) <= 0) continue;
        bottom = std::min(bottom, r.y);
        top = std::max(top, r.y + r.height);
    }
    if (top <= bottom) {
        Drop(m_beneath);
        return true;
    }
    Rect band{0, bottom, float(painter.ViewWidth()), top - bottom};
    if (m_beneath.texture && m_beneath.area.width == band.width && Contains(m_beneath.area, band))
        band = m_beneath.area;
    return Update(painter, m_beneath, band, background, std::span(draws).first(first), paint);
}

// Where the moving sprites were and are, the band holds what lies beneath them: only
// they and what stands in front of them are drawn again.
void SdlBackdrop::Mend(SdlPainter& painter, const Layer& layer, Color background, std::span<const SpriteDraw> held,
                       const Rect& rect, const Paint& paint) const {
    if (&layer != &m_whole || !m_beneath.valid || !Contains(m_beneath.area, rect)) {
        Compose(painter, background, held, rect, paint);
        return;
    }
    painter.PushClip(rect);
    painter.Copy(m_beneath.texture, m_beneath.area);
    for (const SpriteDraw& draw : held.subspan(m_beneath.held.size()))
        if (Overlap(Bounds(draw), rect)) paint(draw);
    painter.PopClip();
}

void SdlBackdrop::Drop(Layer& layer) {
    if (layer.texture) SDL_DestroyTexture(layer.texture);
    layer = Layer();
}

void SdlBackdrop::Forget() {
    Drop(m_whole);
    Drop(m_beneath);
    m_last.clear();
    m_age.clear();
}

}  // namespace Engine
