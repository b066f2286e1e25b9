#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/sdl/PictureCache.h"

namespace Engine {

/// The fixed start of a kept picture, before its pixels: the store's mark, the key it
/// was made for and its size. Both stores write it as it lies in memory.
struct PictureHead {
    using Mark = std::array<char, 4>;
    static constexpr std::uint32_t kMaxSide = 16384;

    Mark magic{};
    std::uint32_t rasteriser = 0;
    std::uint64_t content = 0;
    std::uint32_t width = 0;  // as asked for: the picture may be a column wider (its aspect rounds up)
    std::uint32_t columns = 0, height = 0;
    std::uint32_t reserved = 0;

    static PictureHead Of(const Mark& magic, const PictureKey& key, const SDL_Surface& surface) {
        return {magic,
                key.rasteriser,
                key.content,
                std::uint32_t(key.width),
                std::uint32_t(surface.w),
                std::uint32_t(surface.h)};
    }
    /// Made for `key` by the store of `mark`, at a size a picture can have.
    bool Fits(const Mark& mark, const PictureKey& key) const {
        return magic == mark && rasteriser == key.rasteriser && content == key.content && int(width) == key.width &&
               columns >= 1 && columns <= kMaxSide && height >= 1 && height <= kMaxSide;
    }
    std::size_t PixelBytes() const { return std::size_t(columns) * height * 4; }
};

}  // namespace Engine
