#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlResourceStream.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/services/Resources.h"

namespace Engine {
namespace {

constexpr int kProbePoints = 100;
constexpr std::size_t kMaxOpenFaces = 32;

// Shipped with the game, so text looks the same on every machine.
std::string FontFile(bool bold) { return bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf"; }

}  // namespace

TTF_Font* SdlFonts::Open(int pointSize, bool bold) {
    if (m_failed.count(bold)) return nullptr;
    const std::string file = FontFile(bold);
    TTF_Font* font = TTF_OpenFontRW(OpenResource(file), 1, pointSize);
    if (!font) {
        Log::Error("Cannot open font " + file + ": " + TTF_GetError());
        m_failed[bold] = file;
    }
    return font;
}

// The labels' sizes are line heights; the font is opened in points.
float SdlFonts::PointsPerLinePixel(bool bold) {
    auto it = m_pointsPerPixel.find(bold);
    if (it != m_pointsPerPixel.end()) return it->second;
    float ratio = 0;
    if (TTF_Font* probe = Open(kProbePoints, bold)) {
        ratio = float(kProbePoints) / float(std::max(1, TTF_FontLineSkip(probe)));
        TTF_CloseFont(probe);
    }
    return m_pointsPerPixel[bold] = ratio;
}

TTF_Font* SdlFonts::Get(int lineHeight, bool bold) {
    const auto key = std::make_pair(std::max(lineHeight, 1), bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    const float ratio = PointsPerLinePixel(bold);
    if (ratio <= 0) return nullptr;
    TTF_Font* font = Open(std::max(1, int(std::lround(key.first * ratio))), bold);
    if (font) m_fonts[key] = font;
    return font;
}

void SdlFonts::EndFrame() {
    // Faces are cheap to reopen; composed labels do not keep them.
    if (m_fonts.size() > kMaxOpenFaces) CloseAll();
}

void SdlFonts::CloseAll() {
    for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
    m_fonts.clear();
}

}  // namespace Engine
