#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>

namespace Engine {

/// What may be made ahead of need now: anything (while drawing), only the pictures
/// too big to be made in a frame's slice (while a scene loads), or anything until the
/// slice of this frame is used up (later frames).
class MakeBudget {
public:
    void Unlimited() {
        m_deadline = 0;
        m_minPixels = 0;
    }
    /// Only pictures of at least `pixels`; smaller ones wait for the slices.
    void BigOnly(std::int64_t pixels) {
        m_deadline = 0;
        m_minPixels = pixels;
    }
    /// Anything, until `milliseconds` from now.
    void Slice(double milliseconds) {
        m_deadline =
            SDL_GetPerformanceCounter() + std::uint64_t(milliseconds / 1000 * double(SDL_GetPerformanceFrequency()));
        m_minPixels = 0;
    }
    /// Whether a picture of `pixels` may be made now.
    bool Allows(std::int64_t pixels) const {
        if (pixels < m_minPixels) return false;
        return m_deadline == 0 || SDL_GetPerformanceCounter() < m_deadline;
    }

private:
    std::uint64_t m_deadline = 0;
    std::int64_t m_minPixels = 0;
};

/// Textures made on demand and kept for the scene that uses them: once a new scene
/// has asked for its own, what only the scenes before used goes (their pictures come
/// back from the disk cache when needed again). A null texture records a failure, so a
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
        if (it == m_entries.end()) it = m_entries.emplace(key, Entry{make(), m_scene, 0}).first;
        it->second.scene = m_scene;
        it->second.lastUsed = m_frame;
        return it->second.texture;
    }
    bool Contains(const Key& key) const { return m_entries.count(key) > 0; }

    void EndFrame() { ++m_frame; }
    /// A new scene (or a new view size) is being prepared; what it asks for from now
    /// on is its own, the textures it shares with the scene before included.
    void BeginScene() { ++m_scene; }
    /// The new scene has asked for all it shows: the others' textures go.
    void DropEarlierScenes() {
        DropIf([this](const Entry& e) { return e.scene != m_scene; });
    }
    /// Drops what was not asked for in this frame (a label whose text has changed).
    void DropUnused() {
        DropIf([this](const Entry& e) { return e.lastUsed != m_frame; });
    }
    /// As DropUnused, but keeps what only the scene before used.
    void DropUnusedOfThisScene() {
        DropIf([this](const Entry& e) { return e.scene == m_scene && e.lastUsed != m_frame; });
    }

    void Clear() {
        DropIf([](const Entry&) { return true; });
    }

    std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        SDL_Texture* texture;
        std::uint64_t scene;
        std::uint64_t lastUsed;
    };

    static void Destroy(Entry& e) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
    template <class Pred>
    void DropIf(Pred drop) {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (!drop(it->second)) {
                ++it;
                continue;
            }
            Destroy(it->second);
            it = m_entries.erase(it);
        }
    }

    std::map<Key, Entry> m_entries;
    std::uint64_t m_scene = 0;
    std::uint64_t m_frame = 0;
};

}  // namespace Engine
