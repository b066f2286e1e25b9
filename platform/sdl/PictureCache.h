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
    /// The entry's name in the store: content, width and rasteriser in hexadecimal.
    std::string Name() const;
};

/// Rasterised pictures kept between runs, one entry per key: on disk one compressed
/// file each, in the browser a record of IndexedDB. An entry is used only when its
/// header names the same key and its pixels pass their checksum: a damaged or stale one
/// is made again and replaced. On disk, safe to use from several threads at once (each
/// entry is written to a file of its own, then renamed).
class PictureCache {
public:
    /// Keeps nothing.
    PictureCache() = default;
    explicit PictureCache(std::string folder) : m_folder(std::move(folder)) {}
    /// $XDG_CACHE_HOME/pelotrix, or ~/.cache/pelotrix; none without either. The
    /// browser's database.
    static std::string DefaultFolder();

    /// Asks ahead for the entry of `key` where the store answers later (the browser's):
    /// Load has it once Fetching is over. On disk there is nothing to do.
    void Fetch(const PictureKey& key) const;
    /// Whether entries asked for ahead are still on their way.
    bool Fetching() const;

    /// The stored ARGB8888 picture, or null.
    SDL_Surface* Load(const PictureKey& key) const;
    /// Keeps an ARGB8888 picture; a failure only costs the next run a rasterising.
    void Store(const PictureKey& key, const SDL_Surface& surface) const;

    bool Enabled() const { return !m_folder.empty(); }

private:
    std::string m_folder;
};

}  // namespace Engine
