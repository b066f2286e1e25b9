#include "platform/sdl/SdlBackdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

// Half a second: a crowd changing pictures a few times a second keeps moving.
constexpr int kSettledFrames = 30;
// Moving sprites in the run may cover (where they were and are) this share of the view.
constexpr float kMovingShare = 0.25f;
// Past this share of the view, drawing the whole backdrop again is as cheap.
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

Rect Clipped(const Rect& r, const SdlPainter& painter) {
    const float left = std::max(r.x, 0.0f), bottom = std::max(r.y, 0.0f);
    const float right = std::min(r.x + r.width, float(painter.ViewWidth()));
    const float top = std::min(r.y + r.height, float(painter.ViewHeight()));
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

float Area(const Rect& r) { return r.width * r.height; }

}  // namespace

std::size_t SdlBackdrop::Draw(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws,
                              const Paint& paint) {
    Age(draws);
    const std::size_t count = RunLength(painter, draws);
    if (count == 0 || !Update(painter, background, draws, count, paint)) {
        m_valid = false;
        painter.Fill({0, 0, float(painter.ViewWidth()), float(painter.ViewHeight())}, background);
        return 0;
    }
    painter.Copy(m_texture);
    DrawMoving(painter, background, draws, count, paint);
    return count;
}

bool SdlBackdrop::Settled(std::size_t index) const { return m_age[index] >= kSettledFrames; }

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
    const float budget = kMovingShare * float(painter.ViewWidth()) * float(painter.ViewHeight());
    float moving = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (Settled(i)) {
            count = i + 1;
            continue;
        }
        moving += 2 * Area(Clipped(Bounds(draws[i]), painter));
        if (moving > budget) break;
    }
    return count;
}

bool SdlBackdrop::MakeTexture(const SdlPainter& painter) {
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_valid = false;
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, painter.ViewWidth(),
                                  painter.ViewHeight());
    if (!m_texture) {
        Log::Warning(std::string("No backdrop texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    m_width = painter.ViewWidth();
    m_height = painter.ViewHeight();
    return true;
}

// Where the texture differs from the background and `held`.
std::vector<Rect> SdlBackdrop::Damage(const SdlPainter& painter, Color background,
                                      const std::vector<SpriteDraw>& held) const {
    const Rect whole{0, 0, float(m_width), float(m_height)};
    if (!m_valid || background != m_background) return {whole};
    std::vector<Rect> damage;
    float area = 0;
    const auto add = [&](const Rect& r) {
        const Rect clipped = Clipped(r, painter);
        if (Area(clipped) <= 0) return;
        damage.push_back(clipped);
        area += Area(clipped);
    };
    for (std::size_t i = 0; i < std::max(held.size(), m_held.size()); ++i) {
        if (i >= held.size()) add(Bounds(m_held[i]));
        else if (i >= m_held.size()) add(Bounds(held[i]));
        else if (!(held[i] == m_held[i])) add(Union(Bounds(m_held[i]), Bounds(held[i])));
    }
    if (area > kDamageShare * Area(whole)) return {whole};
    return damage;
}

bool SdlBackdrop::Update(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws, std::size_t count,
                         const Paint& paint) {
    const bool fits = m_texture && m_width == painter.ViewWidth() && m_height == painter.ViewHeight();
    if (!fits && !MakeTexture(painter)) return false;
    m_settled.clear();
    for (std::size_t i = 0; i < count; ++i)
        if (Settled(i)) m_settled.push_back(draws[i]);
    const std::vector<Rect> damage = Damage(painter, background, m_settled);
    if (damage.empty()) return true;
    if (!painter.BeginLayer(m_texture)) return false;
    for (const Rect& rect : damage) Compose(painter, background, m_settled, m_settled.size(), rect, paint);
    painter.EndLayer();
    m_valid = true;
    m_background = background;
    m_held.swap(m_settled);
    return true;
}

void SdlBackdrop::Compose(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws,
                          std::size_t count, const Rect& rect, const Paint& paint) const {
    painter.PushClip(rect);
    painter.Fill(rect, background);
    for (std::size_t i = 0; i < count; ++i)
        if (Overlap(Bounds(draws[i]), rect)) paint(draws[i]);
    painter.PopClip();
}

// Straight into the frame: the texture stays as it is while they move.
void SdlBackdrop::DrawMoving(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws,
                             std::size_t count, const Paint& paint) const {
    for (std::size_t i = 0; i < count; ++i) {
        if (Settled(i)) continue;
        const Rect rect = Clipped(Bounds(draws[i]), painter);
        if (Area(rect) > 0) Compose(painter, background, draws, count, rect, paint);
    }
}

void SdlBackdrop::Forget() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_valid = false;
    m_held.clear();
    m_last.clear();
    m_age.clear();
}

}  // namespace Engine
