#include "platform/sdl/SdlTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/sdl/SvgSize.h"

namespace Engine {
namespace {

constexpr int kStepsPerOctave = 8;
constexpr int kMaxSide = 4096;

bool IsSvg(const std::string& file) { return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0; }

SDL_Surface* LoadSurface(const std::string& file, bool svg, int width) {
    if (!svg) return IMG_Load_RW(Resources::Open(file), 1);
    SDL_RWops* rw = Resources::Open(file);
    if (!rw) return nullptr;
    // Width alone: the height follows the picture's aspect.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return surface;
}

// The root element comes first; a few kilobytes hold it in every picture we draw.
std::optional<Vec2> DeclaredSvgSize(const std::string& file) {
    SDL_RWops* rw = Resources::Open(file);
    if (!rw) return std::nullopt;
    std::string head(4096, '\0');
    head.resize(SDL_RWread(rw, head.data(), 1, head.size()));
    SDL_RWclose(rw);
    return ReadSvgSize(head);
}

// Disabled buttons: luminance, lifted towards a light grey.
void Desaturate(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
            const auto grey = Uint8(std::min(255.0, 0.6 * (0.3 * r + 0.59 * g + 0.11 * b) + 80));
            row[x] = SDL_MapRGBA(surface->format, grey, grey, grey, a);
        }
    }
    SDL_UnlockSurface(surface);
}

}  // namespace

const SdlTextures::Source& SdlTextures::Inspect(const std::string& file) {
    auto [it, inserted] = m_sources.try_emplace(file);
    if (!inserted) return it->second;
    it->second.svg = IsSvg(file);
    // Rasterising a whole picture only to learn its size was most of the start-up time.
    if (const auto declared = it->second.svg ? DeclaredSvgSize(file) : std::nullopt) {
        it->second.width = int(declared->x);
        it->second.height = int(declared->y);
        return it->second;
    }
    SDL_Surface* natural = LoadSurface(file, it->second.svg, 0);
    if (!natural) {
        Log::Warning("Cannot read picture " + file + ": " + IMG_GetError());
        return it->second;
    }
    it->second.width = natural->w;
    it->second.height = natural->h;
    SDL_FreeSurface(natural);
    return it->second;
}

Vec2 SdlTextures::NaturalSize(const SpriteAsset& sprite) {
    const Source& source = Inspect(sprite.file);
    return {float(source.width), float(source.height)};
}

SDL_Texture* SdlTextures::Find(const SpriteAsset& sprite, Vec2 size, bool grey, bool roundUp) {
    const Source& source = Inspect(sprite.file);
    if (source.width <= 0 || source.height <= 0) return nullptr;
    int step = 0;
    if (source.svg) {
        const float scale = std::max({size.x / float(source.width), size.y / float(source.height), 1e-3f});
        const float largest = float(kMaxSide) / float(std::max(source.width, source.height));
        const float steps = kStepsPerOctave * std::log2(std::min(scale, largest));
        step = int(roundUp ? std::ceil(steps - 1e-3f) : std::floor(steps + 1e-3f));
    }
    const int width = std::max(1, int(std::lround(source.width * std::exp2(float(step) / kStepsPerOctave))));
    return m_cache.Get(Key{sprite.file, step, grey}, [&] { return Make(sprite.file, width, grey); });
}

SDL_Texture* SdlTextures::Make(const std::string& file, int width, bool grey) {
    SDL_Surface* surface = LoadSurface(file, IsSvg(file), width);
    if (!surface) {
        Log::Warning("Cannot read picture " + file + ": " + IMG_GetError());
        return nullptr;
    }
    // The software renderer's own format: copying any other converts every pixel every frame.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = argb;
    }
    if (surface && grey) Desaturate(surface);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(m_renderer, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning("Cannot make a texture of " + file + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace Engine
