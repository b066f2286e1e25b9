#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>

namespace Engine {

/// Textures made on demand and kept while they keep being drawn; one that has not
/// been drawn for a few seconds is freed. A null texture records a failure, so a
/// bad file is not read again every frame.
template <class Key>
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache() { Clear(); }

    /// The texture for `key`, made by `make()` the first time it is asked for.
    template <class Make>
    SDL_Texture* Get(const Key& key, Make&& make) {
        auto it = m_entries.find(key);
        if (it == m_entries.end()) it = m_entries.emplace(key, Entry{make(), 0}).first;
        it->second.lastUsed = m_frame;
        return it->second.texture;
    }

    /// Counts a frame; now and then frees what has not been drawn lately.
    void EndFrame() {
        if (++m_frame % kSweepInterval != 0) return;
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (m_frame - it->second.lastUsed < kIdleFrames) {
                ++it;
                continue;
            }
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_entries.erase(it);
        }
    }

    void Clear() {
        for (auto& [key, entry] : m_entries)
            if (entry.texture) SDL_DestroyTexture(entry.texture);
        m_entries.clear();
    }

    std::size_t Size() const { return m_entries.size(); }

private:
    static constexpr std::uint64_t kSweepInterval = 60;
    static constexpr std::uint64_t kIdleFrames = 600;

    struct Entry {
        SDL_Texture* texture;
        std::uint64_t lastUsed;
    };
    std::map<Key, Entry> m_entries;
    std::uint64_t m_frame = 0;
};

}  // namespace Engine
