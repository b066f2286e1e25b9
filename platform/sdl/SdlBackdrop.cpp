#include "platform/sdl/SdlBackdrop.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

std::size_t CommonPrefix(const std::vector<SpriteDraw>& a, const std::vector<SpriteDraw>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    return std::size_t(std::mismatch(a.begin(), a.begin() + std::ptrdiff_t(n), b.begin()).first - a.begin());
}

}  // namespace

bool SdlBackdrop::Holds(const SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws) const {
    return m_texture && m_width == painter.ViewWidth() && m_height == painter.ViewHeight() &&
           m_background == background && CommonPrefix(m_held, draws) == m_held.size();
}

std::size_t SdlBackdrop::Draw(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws,
                              const Paint& paint) {
    const std::size_t steady = background == m_lastBackground ? CommonPrefix(draws, m_last) : 0;
    m_last = draws;
    m_lastBackground = background;
    const bool holds = Holds(painter, background, draws);
    // A backdrop is worth keeping once something under the moving sprites stood still.
    if ((!holds || steady > m_held.size()) && !(steady > 0 && Redraw(painter, background, draws, steady, paint))) {
        m_held.clear();
        painter.Fill({0, 0, float(painter.ViewWidth()), float(painter.ViewHeight())}, background);
        return 0;
    }
    painter.Copy(m_texture);
    return m_held.size();
}

bool SdlBackdrop::Redraw(SdlPainter& painter, Color background, const std::vector<SpriteDraw>& draws,
                         std::size_t count, const Paint& paint) {
    if (!m_texture || m_width != painter.ViewWidth() || m_height != painter.ViewHeight()) {
        Forget();
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      painter.ViewWidth(), painter.ViewHeight());
        if (!m_texture) {
            Log::Warning(std::string("No backdrop texture: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
        m_width = painter.ViewWidth();
        m_height = painter.ViewHeight();
    }
    if (!painter.BeginLayer(m_texture)) return false;
    painter.Fill({0, 0, float(m_width), float(m_height)}, background);
    for (std::size_t i = 0; i < count; ++i) paint(draws[i]);
    painter.EndLayer();
    m_background = background;
    m_held.assign(draws.begin(), draws.begin() + std::ptrdiff_t(count));
    return true;
}

void SdlBackdrop::Forget() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_held.clear();
    m_last.clear();
}

}  // namespace Engine
