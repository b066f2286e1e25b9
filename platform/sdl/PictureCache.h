#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// What a rasterised picture depends on: the bytes of its file, the width it is made
/// at and the version of what rasterises it.
struct PictureKey {
    std::uint64_t content = 0;
    int width = 0;
    std::uint32_t rasteriser = 0;

    static PictureKey Of(std::string_view bytes, int width);
};

/// Rasterised pictures kept on disk between runs, one compressed file per key. An
/// entry is used only when its header names the same key and its pixels pass their
/// checksum: a damaged or stale one is made again and replaced. Safe to use from
/// several threads at once (each entry is written to a file of its own, then renamed).
class PictureCache {
public:
    /// Keeps nothing.
    PictureCache() = default;
    explicit PictureCache(std::string folder) : m_folder(std::move(folder)) {}
    /// $XDG_CACHE_HOME/pelotrix, or ~/.cache/pelotrix; none without either.
    static std::string DefaultFolder();

    /// The stored ARGB8888 picture, or null.
    SDL_Surface* Load(const PictureKey& key) const;
    /// Keeps an ARGB8888 picture; a failure only costs the next run a rasterising.
    void Store(const PictureKey& key, const SDL_Surface& surface) const;

    bool Enabled() const { return !m_folder.empty(); }

private:
    std::string PathOf(const PictureKey& key) const;

    std::string m_folder;
};

}  // namespace Engine
