#include "platform/sdl/SdlLabels.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdl/TextWrap.h"

namespace Engine {
namespace {

constexpr int kMaxSide = 8192;

struct RenderedLine {
    std::vector<SDL_Surface*> runs;
    int width = 0;
};

float AlignOffset(TextAlign align, float room) {
    switch (align) {
        case TextAlign::Left: return 0;
        case TextAlign::Center: return room / 2;
        case TextAlign::Right: return room;
    }
    return 0;
}

float VAlignOffset(TextVAlign align, float room) {
    switch (align) {
        case TextVAlign::Bottom: return 0;
        case TextVAlign::Middle: return room / 2;
        case TextVAlign::Top: return room;
    }
    return 0;
}

// Glyphs are white with their coverage as alpha; colours come from tinting.
SDL_Surface* ComposeBlock(const std::vector<RenderedLine>& lines, int lineSkip, TextAlign align) {
    int width = 1;
    for (const RenderedLine& line : lines) width = std::max(width, line.width);
    const int height = std::max(1, lineSkip * int(lines.size()));
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, std::min(width, kMaxSide), std::min(height, kMaxSide), 32,
                                       SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0x00FFFFFF);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int x = int(AlignOffset(align, float(width - lines[i].width)));
        for (SDL_Surface* run : lines[i].runs) {
            SDL_Rect at{x, int(i) * lineSkip, run->w, run->h};
            SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(run, nullptr, block, &at);
            x += run->w;
        }
    }
    return block;
}

}  // namespace

SDL_Texture* SdlLabels::Compose(const Key& key, const Text& label) {
    TTF_Font* faces[2] = {m_fonts.Get(key.lineHeight, false), m_fonts.Get(key.lineHeight, true)};
    if (!faces[0] || !faces[1]) return nullptr;
    const MeasureText measure = [&faces](const std::string& text, bool bold) {
        int w = 0, h = 0;
        TTF_SizeUTF8(faces[bold], text.c_str(), &w, &h);
        return w;
    };
    std::vector<RenderedLine> lines;
    bool any = false;
    for (const auto& spans : WrapLines(label.Lines(), key.wrapWidth, measure)) {
        RenderedLine& line = lines.emplace_back();
        for (const TextSpan& span : spans) {
            SDL_Surface* run = TTF_RenderUTF8_Blended(faces[span.bold], span.text.c_str(), {255, 255, 255, 255});
            if (!run) continue;
            line.runs.push_back(run);
            line.width += run->w;
            any = true;
        }
    }
    SDL_Surface* block = any ? ComposeBlock(lines, TTF_FontLineSkip(faces[0]), key.align) : nullptr;
    for (RenderedLine& line : lines)
        for (SDL_Surface* run : line.runs) SDL_FreeSurface(run);
    if (!block) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, block);
    SDL_FreeSurface(block);
    if (!texture) Log::Warning(std::string("Cannot make a texture of a label: ") + SDL_GetError());
    else SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlLabels::Draw(SdlPainter& painter, const Text& label, const Rect& rect, int lineHeight, Vec2 scale) {
    if (label.GetText().empty() || lineHeight <= 0) return;
    const int wrapWidth = label.Wrap() ? int(std::floor(rect.width / std::max(scale.x, 1e-3f))) : -1;
    const Key key{label.GetText(), label.Rich(), label.Bold(), lineHeight, wrapWidth, label.Align()};
    SDL_Texture* texture = m_cache.Get(key, [&] { return Compose(key, label); });
    if (!texture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const float width = float(w) * scale.x, height = float(h) * scale.y;
    const Rect at{rect.x + AlignOffset(label.Align(), rect.width - width),
                  rect.y + VAlignOffset(label.VAlign(), rect.height - height), width, height};
    if (label.HasOutline()) {
        // The text in the outline colour, nudged in eight directions beneath it.
        const float d = std::max(1.0f, float(lineHeight) * scale.y / 16);
        const float diagonal = d * 0.7071f;
        const Vec2 nudges[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d},
                                {diagonal, diagonal}, {-diagonal, diagonal}, {diagonal, -diagonal}, {-diagonal, -diagonal}};
        for (Vec2 n : nudges) painter.Draw(texture, {at.x + n.x, at.y + n.y, width, height}, label.OutlineColor());
    }
    painter.Draw(texture, at, label.GetColor());
}

}  // namespace Engine
