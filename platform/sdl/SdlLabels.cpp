/*
 * Turns labels into textures and places them in their rectangles. Draw and Prepare both go through
 * Place, which works out the size, builds a key and asks the cache for the texture; Compose runs
 * when the cache has to make one. Compose wraps the text, renders each span in white, stacks the
 * lines into one block and, for an outlined label, replaces the block by a coloured one. Draw then
 * tints a plain label with its colour, while an outlined one already carries both of its own.
 */
#include "platform/sdl/SdlLabels.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdl/TextWrap.h"

namespace Engine {
namespace {

// Caps both sides of a composed block; text beyond the cap is cut off by the blit.
constexpr int kMaxSide = 8192;

// One wrapped line: its runs from left to right and the sum of their widths. Compose owns the
// surfaces and frees them once the block is built.
struct RenderedLine {
    std::vector<SDL_Surface*> runs;
    int width = 0;
};

// `room` is the box minus the content and may be negative: centred content 20 wider than its box
// starts at -10 and overhangs both sides alike.
float AlignOffset(TextAlign align, float room) {
    switch (align) {
        case TextAlign::Left: return 0;
        case TextAlign::Center: return room / 2;
        case TextAlign::Right: return room;
    }
    return 0;
}

// The y axis points up here, so the top takes all of the room and the bottom none.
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
    // Starts at 1 so that lines without any runs still ask for a surface of valid width.
    int width = 1;
    for (const RenderedLine& line : lines) width = std::max(width, line.width);
    const int height = std::max(1, lineSkip * int(lines.size()));
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, std::min(width, kMaxSide), std::min(height, kMaxSide), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    // Transparent white, not black: blending a half covered white glyph onto it leaves white at
    // half alpha, where a black ground would darken the soft edges.
    SDL_FillRect(block, nullptr, 0x00FFFFFF);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With a block 100 wide, a centred line of 60 starts at 20.
        int x = int(AlignOffset(align, float(width - lines[i].width)));
        for (SDL_Surface* run : lines[i].runs) {
            // Made anew for each run, because the blit writes the clipped rectangle back into it;
            // `x` carries the position.
            SDL_Rect at{x, int(i) * lineSkip, run->w, run->h};
            SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(run, nullptr, block, &at);
            x += run->w;
        }
    }
    return block;
}

Uint8 Channel(float v) { return Uint8(std::lround(Clamp01(v) * 255)); }
// Red in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF. This is not the ARGB
// order of the surfaces; Outline unpacks it with matching shifts.
Uint32 Pack(Color c) { return Uint32(Channel(c.r)) << 24 | Channel(c.g) << 16 | Channel(c.b) << 8 | Channel(c.a); }
float Part(Uint32 packed, int shift) { return float((packed >> shift) & 0xFF) / 255; }

// A sixteenth of the line height, at least 1: 40 gives 2.5, rounded to 3. Compose draws the border
// with it and Place takes it off again, so both must pass the same height.
int OutlineWidth(int lineHeight) { return std::max(1, int(std::lround(float(lineHeight) / 16))); }

// Coverage at a pixel, 0 outside the surface, which lets Outline probe past the edges. It reads
// 32-bit pixels with alpha on top, so the surface has to be ARGB8888.
Uint8 AlphaAt(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    return Uint8(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24);
}

// The text in `colour` over itself nudged in eight directions in `outline`, `d`
// pixels around: a border of width d on every side.
SDL_Surface* Outline(const SDL_Surface* text, int d, Uint32 colour, Uint32 outline) {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, text->w + 2 * d, text->h + 2 * d, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // The diagonal nudges are shortened by 1/√2 so that they reach about as far as the straight
    // ones: 3 pixels become 2 each way.
    const int e = int(std::lround(float(d) * 0.7071f));
    const int nudges[8][2] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
    const float tr = Part(colour, 24), tg = Part(colour, 16), tb = Part(colour, 8), ta = Part(colour, 0);
    const float orr = Part(outline, 24), og = Part(outline, 16), ob = Part(outline, 8), oa = Part(outline, 0);
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            Uint8 around = 0;
            // Pixel (x, y) here lies over (x - d, y - d) of the text; the outline is as strong as
            // the strongest of the eight shifted samples.
            for (const auto& n : nudges) around = std::max(around, AlphaAt(text, x - d - n[0], y - d - n[1]));
            const float t = float(AlphaAt(text, x - d, y - d)) / 255 * ta, o = float(around) / 255 * oa;
            // The usual "over" rule: fill coverage 0.5 on a full outline gives 0.5 + 1 * 0.5 = 1,
            // so no gap shows between the two.
            const float a = t + o * (1 - t);
            // Nothing covers this pixel, and the mix below would divide by zero.
            if (a <= 0) {
                row[x] = 0;
                continue;
            }
            // Dividing by `a` gives straight colour, as SDL's blend mode expects: where only a
            // half strong outline lies, its colour comes out unchanged and just the alpha is
            // halved.
            const auto mix = [&](float fill, float line) { return Channel((fill * t + line * o * (1 - t)) / a); };
            row[x] = Uint32(Channel(a)) << 24 | Uint32(mix(tr, orr)) << 16 | Uint32(mix(tg, og)) << 8 | mix(tb, ob);
        }
    }
    return out;
}

}  // namespace

// Builds the texture for a key, or answers null when a font is missing, nothing could be rendered
// or SDL fails. Intermediate surfaces are freed here on each path.
SDL_Texture* SdlLabels::Compose(const Key& key, const Text& label) {
    // Indexed by the bold flag: the regular face first, the bold one second.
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
        // Added before its spans are rendered, so a blank line still takes up its height in the
        // block.
        RenderedLine& line = lines.emplace_back();
        for (const TextSpan& span : spans) {
            SDL_Surface* run = TTF_RenderUTF8_Blended(faces[span.bold], span.text.c_str(), {255, 255, 255, 255});
            if (!run) continue;
            line.runs.push_back(run);
            line.width += run->w;
            any = true;
        }
    }
    // Spacing comes from the regular face, also for lines with bold spans, so the lines stay
    // evenly apart.
    SDL_Surface* block = any ? ComposeBlock(lines, TTF_FontLineSkip(faces[0]), key.align) : nullptr;
    for (RenderedLine& line : lines)
        for (SDL_Surface* run : line.runs) SDL_FreeSurface(run);
    if (block && key.outlined) {
        // Outline reads the block and returns a new surface, or null on failure; the block is
        // freed either way.
        SDL_Surface* outlined = Outline(block, OutlineWidth(key.lineHeight), key.colour, key.outline);
        SDL_FreeSurface(block);
        block = outlined;
    }
    if (!block) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, block);
    SDL_FreeSurface(block);
    if (!texture) Log::Warning(std::string("Cannot make a texture of a label: ") + SDL_GetError());
    else SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Finds or makes the label's texture and the rectangle to draw it in. An empty result has a null
// texture, which the painter skips.
SdlLabels::Placed SdlLabels::Place(const Text& label, const Rect& rect, int lineHeight, Vec2 scale, bool animated) {
    if (label.GetText().empty() || lineHeight <= 0) return {};
    // A steady label is composed at its shown size; an animated one once, then stretched.
    const Vec2 stretch = animated ? scale : Vec2{1, 1};
    // A steady label of 20 pixels at scale 1.5 is composed at 30; an animated one stays at 20, so
    // its key does not change with each step of the scale.
    const int shownHeight = animated ? lineHeight : std::max(1, int(std::lround(float(lineHeight) * scale.y)));
    // The wrap width is in composed pixels: a rectangle 300 wide with a stretch of 1.5 wraps at
    // 200. The lower bound keeps a scale of zero from dividing by zero.
    const int wrapWidth = label.Wrap() ? int(std::floor(rect.width / std::max(stretch.x, 1e-3f))) : -1;
    const bool outlined = label.HasOutline();
    const Key key{label.GetText(),
                  label.Rich(),
                  label.Bold(),
                  shownHeight,
                  wrapWidth,
                  label.Align(),
                  outlined,
                  outlined ? Pack(label.GetColor()) : 0,
                  outlined ? Pack(label.OutlineColor()) : 0};
    // A texture already made is used without asking the budget; a refused label stays empty and is
    // tried again at the next call.
    if (!m_cache.Contains(key) && !m_budget.Allows(0)) return {};  // labels compose within a slice
    SDL_Texture* texture = m_cache.Get(key, [&] { return Compose(key, label); });
    if (!texture) return {};
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const float border = outlined ? float(OutlineWidth(shownHeight)) : 0;
    // The border is left out of the alignment so that the letters, not their outline, line up. A
    // texture 106 wide with a border of 3, right-aligned in 200, starts at 97 and its outline
    // sticks out by 3.
    const float width = (float(w) - 2 * border) * stretch.x, height = (float(h) - 2 * border) * stretch.y;
    Rect at{rect.x + AlignOffset(label.Align(), rect.width - width) - border * stretch.x,
            rect.y + VAlignOffset(label.VAlign(), rect.height - height) - border * stretch.y, float(w) * stretch.x,
            float(h) * stretch.y};
    // On whole pixels the copy needs no resampling and stays sharp; an animated label keeps its
    // fractions, so it does not move in jumps.
    if (!animated) at = {std::round(at.x), std::round(at.y), at.width, at.height};
    return {texture, at};
}

void SdlLabels::Draw(SdlPainter& painter, const Text& label, const Rect& rect, int lineHeight, Vec2 scale,
                     bool animated) {
    const Placed placed = Place(label, rect, lineHeight, scale, animated);
    // White leaves the two baked colours of an outlined label as they are.
    painter.Draw(placed.texture, placed.at, label.HasOutline() ? Color::White() : label.GetColor());
}

// Needs the same arguments as the later Draw, or it makes a texture under another key.
void SdlLabels::Prepare(const Text& label, const Rect& rect, int lineHeight, Vec2 scale, bool animated) {
    Place(label, rect, lineHeight, scale, animated);
}

// Every label of the scene, shown or hidden, is asked for each frame (Prepare): one not
// asked for has no label left that shows it, like a score before its last change.
void SdlLabels::EndFrame() {
    m_cache.DropUnused();
    m_cache.EndFrame();
}

}  // namespace Engine
