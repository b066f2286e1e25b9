#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "platform/engine/Math.h"
#include "platform/sdl/NineSlice.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/Trim.h"
#include "platform/services/Resources.h"

namespace Engine {

/// The sprites' pictures as textures, each made once for the pixel width it is drawn
/// at, so that a steady sprite is copied without scaling. UI art drawn at many sizes
/// is rasterised once and laid out as a nine-slice picture for each size.
class SdlTextures {
public:
    /// Textures not made yet are made only while `budget` lasts; rasterised pictures
    /// are kept in `cache` between runs.
    SdlTextures(SDL_Renderer* renderer, const MakeBudget& budget, PictureCache cache = PictureCache())
        : m_renderer(renderer), m_cache(std::move(cache)), m_budget(budget) {}
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;
    ~SdlTextures() {
        DropSliceSources();
        DropRasters();
    }

    /// The picture's own size in pixels; zero when the file cannot be read.
    Vec2 NaturalSize(const SpriteAsset& sprite);
    /// The picture `width` pixels wide (its height follows its aspect); grey:
    /// desaturated, for disabled buttons. Null when the file cannot be read, or when
    /// it is not made yet and the budget does not allow it now.
    SDL_Texture* Exact(const SpriteAsset& sprite, int width, bool grey = false);
    struct Trimmed {
        SDL_Texture* texture = nullptr;
        Cut cut;  // where the texture lies in the whole picture
    };
    /// As Exact, cut to its drawn pixels (for the world's sprites: a character's
    /// frames are two thirds transparent).
    Trimmed Cropped(const SpriteAsset& sprite, int width);
    /// Whether the picture has slice margins (see NineSlice).
    bool Sliced(const SpriteAsset& sprite) { return SliceMarginsOf(sprite.file).has_value(); }
    /// A sliced picture laid out at `width` x `height`, its corners at `cornerScale`
    /// times their own size.
    SDL_Texture* Slice(const SpriteAsset& sprite, int width, int height, float cornerScale, bool grey = false);

    /// Every picture the scene holds, shown or hidden, is asked for each frame: one
    /// of this scene not asked for has nothing left that shows it (a bar at its width
    /// before it grew).
    void EndFrame();
    /// While a scene loads: the textures asked for from now on are not made but noted
    /// (null is answered), until RasteriseNoted rasterises their pictures all at once on
    /// several threads. Asked for again, they are made of those rasters.
    void NoteOnly() { m_noting = true; }
    /// Asks the picture cache ahead for the noted pictures' entries; RasteriseNoted
    /// waits until Fetching is over (only the browser's cache takes a while).
    void FetchNoted();
    bool Fetching() const { return m_cache.Fetching(); }
    void RasteriseNoted();
    /// A new scene or view size: it is being prepared while the one before is shown.
    void BeginScene();
    /// The new scene has asked for its pictures: what only the scenes before used goes.
    void EndSceneLoad() { m_textures.DropEarlierScenes(); }
    /// The renderer lost its textures (a device reset): make them again.
    void Forget() { m_textures.Clear(); }
    /// How many pictures were rasterised (or decoded) rather than found on disk.
    int Rasterised() const { return m_rasterised; }

private:
    struct Source {
        bool svg = false;
        int width = 0, height = 0;  // zero: unreadable
    };
    struct Key {
        std::string file;
        int width, height;  // height: zero unless sliced
        bool grey;
        bool cut = false;
        // Spelled out: the web build's libc++ has no <=> for strings.
        bool operator<(const Key& o) const {
            return std::tie(file, width, height, grey, cut) < std::tie(o.file, o.width, o.height, o.grey, o.cut);
        }
    };

    using RasterKey = std::pair<std::string, int>;  // file, width
    struct Raster {
        int uses = 0;  // textures still to be made of it
        SDL_Surface* surface = nullptr;
        std::optional<std::string> error;  // why the file could not be read
    };

    const Source& Inspect(const std::string& file);
    /// `width` within the largest side a texture may have.
    static int Fitted(const Source& source, int width);
    /// The texture for `key`, made by `make` (rasterising about `pixels`) when the budget
    /// allows; while noting, `note` says which raster it needs instead.
    template <class Note, class Make>
    SDL_Texture* Find(const Key& key, std::int64_t pixels, Note&& note, Make&& make);
    /// A slice source is rasterised once for all the sizes it is laid out at.
    void NoteRaster(const RasterKey& raster, bool sliceSource);
    SDL_Surface* Rasterise(const std::string& file, int width);
    SDL_Surface* ReadPicture(const std::string& file, int width, std::optional<std::string>& error);
    SDL_Surface* TakeRaster(std::map<RasterKey, Raster>::iterator it, std::optional<std::string>& error);
    SDL_Surface* SliceSource(const std::string& file, int width);
    SDL_Texture* Upload(SDL_Surface* surface, const std::string& file, bool grey);
    /// The texture `width` pixels wide, made by `make(surface)` of its raster.
    template <class Make>
    SDL_Texture* Picture(const SpriteAsset& sprite, int width, bool grey, bool cut, Make&& make);
    void DropSliceSources();
    void DropRasters();

    SDL_Renderer* m_renderer;
    std::map<std::string, Source> m_sources;
    std::map<RasterKey, SDL_Surface*> m_sliceSources;  // kept while slices are being made
    bool m_sliced = false;                             // in this frame
    bool m_noting = false;
    std::set<Key> m_noted;
    std::map<RasterKey, Raster> m_rasters;              // rasterised ahead
    std::map<std::pair<std::string, int>, Cut> m_cuts;  // of the cut textures, by file and width
    TextureCache<Key> m_textures;
    PictureCache m_cache;
    std::atomic<int> m_rasterised = 0;
    const MakeBudget& m_budget;
};

}  // namespace Engine
