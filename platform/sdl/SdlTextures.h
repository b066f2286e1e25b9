#pragma once
#include <map>
#include <string>
#include <tuple>

#include "platform/engine/Math.h"
#include "platform/sdl/TextureCache.h"
#include "platform/services/Resources.h"

namespace Engine {

/// The sprites' pictures as textures. PNGs are loaded once; SVGs are rasterised near
/// the size they are drawn at (in steps of an eighth of an octave, so a pulsing sprite
/// does not rasterise every frame).
class SdlTextures {
public:
    explicit SdlTextures(SDL_Renderer* renderer) : m_renderer(renderer) {}

    /// The picture's own size in pixels; zero when the file cannot be read.
    Vec2 NaturalSize(const SpriteAsset& sprite);
    /// A texture of the sprite for drawing it `size` pixels big, at least that big
    /// (grey: desaturated, for disabled buttons); null when the file cannot be read.
    SDL_Texture* Get(const SpriteAsset& sprite, Vec2 size, bool grey = false) {
        return Find(sprite, size, grey, true);
    }
    /// As Get, at most `size` big: the world's pictures fill the view, and a step up
    /// would cost a fifth more memory for no sharper picture.
    SDL_Texture* GetAtMost(const SpriteAsset& sprite, Vec2 size) { return Find(sprite, size, false, false); }

    void EndFrame() { m_cache.EndFrame(); }
    /// The renderer lost its textures (a device reset): make them again.
    void Forget() { m_cache.Clear(); }

private:
    struct Source {
        bool svg = false;
        int width = 0, height = 0;  // zero: unreadable
    };
    struct Key {
        std::string file;
        int step;  // SVG scale step; 0 for PNGs
        bool grey;
        // Spelled out: the web build's libc++ has no <=> for strings.
        bool operator<(const Key& o) const {
            return std::tie(file, step, grey) < std::tie(o.file, o.step, o.grey);
        }
    };

    const Source& Inspect(const std::string& file);
    SDL_Texture* Find(const SpriteAsset& sprite, Vec2 size, bool grey, bool roundUp);
    SDL_Texture* Make(const std::string& file, int width, bool grey);

    SDL_Renderer* m_renderer;
    std::map<std::string, Source> m_sources;
    TextureCache<Key> m_cache;
};

}  // namespace Engine
