#pragma once
#include <string>
#include <tuple>

#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/TextureCache.h"
#include "platform/ui/Text.h"

namespace Engine {

/// Draws Text labels. A label is composed once into a white texture per text, size,
/// weight, wrap width and alignment, and tinted when drawn, so a steady label costs
/// one lookup and a copy (nine with an outline) per frame.
class SdlLabels {
public:
    SdlLabels(SDL_Renderer* renderer, SdlFonts& fonts) : m_renderer(renderer), m_fonts(fonts) {}

    /// Draws `label` inside `rect` (view pixels): `lineHeight` is the font size in
    /// pixels, `scale` an extra stretch of the composed text (animated UI scale).
    void Draw(SdlPainter& painter, const Text& label, const Rect& rect, int lineHeight, Vec2 scale);

    void EndFrame() { m_cache.EndFrame(); }
    void Forget() { m_cache.Clear(); }

private:
    struct Key {
        std::string text;
        bool rich, bold;
        int lineHeight;
        int wrapWidth;  // below zero: no wrapping
        TextAlign align;
        // Spelled out: the web build's libc++ has no <=> for strings.
        bool operator<(const Key& o) const {
            return std::tie(text, rich, bold, lineHeight, wrapWidth, align) <
                   std::tie(o.text, o.rich, o.bold, o.lineHeight, o.wrapWidth, o.align);
        }
    };

    SDL_Texture* Compose(const Key& key, const Text& label);

    SDL_Renderer* m_renderer;
    SdlFonts& m_fonts;
    TextureCache<Key> m_cache;
};

}  // namespace Engine
