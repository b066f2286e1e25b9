#pragma once
#include <string>
#include <tuple>

#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/TextureCache.h"
#include "platform/ui/Text.h"

namespace Engine {

/// Draws Text labels. A label is composed once into a texture per text, size, weight,
/// wrap width and alignment: white and tinted when drawn, or, with an outline, in its
/// two colours. A steady label is composed at the pixel size it is shown at and costs
/// one lookup and an unscaled copy per frame; one whose scale animates is composed at
/// its unscaled size and stretched.
class SdlLabels {
public:
    /// Labels not composed yet are composed only while `budget` lasts.
    SdlLabels(SDL_Renderer* renderer, SdlFonts& fonts, const MakeBudget& budget)
        : m_renderer(renderer), m_fonts(fonts), m_budget(budget) {}

    /// Draws `label` inside `rect` (view pixels): `lineHeight` is the font size in
    /// pixels before `scale`, the stretch of the UI around it (`animated`: changing).
    void Draw(SdlPainter& painter, const Text& label, const Rect& rect, int lineHeight, Vec2 scale, bool animated);
    /// Composes the label as Draw would show it, without drawing.
    void Prepare(const Text& label, const Rect& rect, int lineHeight, Vec2 scale, bool animated);

    void EndFrame();
    void BeginScene() { m_cache.BeginScene(); }
    /// The new scene is prepared: what only the scenes before showed goes.
    void EndSceneLoad() { m_cache.DropEarlierScenes(); }
    void Forget() { m_cache.Clear(); }

private:
    struct Key {
        std::string text;
        bool rich, bold;
        int lineHeight;
        int wrapWidth;  // below zero: no wrapping
        TextAlign align;
        bool outlined;
        Uint32 colour, outline;  // both zero without an outline (tinted when drawn)
        // Spelled out: the web build's libc++ has no <=> for strings.
        bool operator<(const Key& o) const {
            return std::tie(text, rich, bold, lineHeight, wrapWidth, align, outlined, colour, outline) <
                   std::tie(o.text, o.rich, o.bold, o.lineHeight, o.wrapWidth, o.align, o.outlined, o.colour,
                            o.outline);
        }
    };
    struct Placed {
        SDL_Texture* texture = nullptr;
        Rect at;
    };

    Placed Place(const Text& label, const Rect& rect, int lineHeight, Vec2 scale, bool animated);
    SDL_Texture* Compose(const Key& key, const Text& label);

    SDL_Renderer* m_renderer;
    SdlFonts& m_fonts;
    const MakeBudget& m_budget;
    TextureCache<Key> m_cache;
};

}  // namespace Engine
