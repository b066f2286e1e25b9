/*
 * Makes and keeps sprite textures at the sizes they are drawn at: whole, trimmed of their margins,
 * or nine-sliced. A request learns the picture's size from Inspect and goes to Find, which returns
 * the texture held, makes it, or while noting only records the raster it needs. FetchNoted and
 * RasteriseNoted then get the recorded rasters ready, several at once, and the same requests made
 * again take them through Rasterise and Upload. EndFrame frees the rasters nobody took, so both
 * passes belong to one frame's preparation.
 */
#include "platform/sdl/SdlTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Parallel.h"
#include "platform/sdl/SdlResourceStream.h"
#include "platform/sdl/SvgSize.h"

namespace Engine {
namespace {

constexpr int kMaxSide = 4096;

// Compares the case too: "a.SVG" counts as a bitmap.
bool IsSvg(const std::string& file) { return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0; }

SDL_Surface* LoadSurface(const std::string& file, bool svg, int width) {
    SDL_RWops* rw = OpenResource(file);
    // The 1 hands the stream to IMG_Load_RW to close; the SVG loader below leaves it open, hence
    // the close there.
    if (!svg || !rw) return IMG_Load_RW(rw, 1);
    // Width alone: the height follows the picture's aspect.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return surface;
}

// The root element comes first; a few kilobytes hold it in every picture we draw.
std::optional<Vec2> DeclaredSvgSize(const std::string& file) {
    const auto bytes = Resources::ReadFile(file);
    if (!bytes) return std::nullopt;
    return ReadSvgSize(std::string_view(*bytes).substr(0, 4096));
}

// The software renderer's own format: copying any other converts every pixel every frame.
SDL_Surface* ToArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The original is freed even when the conversion fails, so the caller owns the result alone.
    SDL_FreeSurface(surface);
    return argb;
}

// Width alone: the height follows the picture's aspect.
SDL_Surface* RasteriseSvg(const std::string& bytes, int width) {
    // The stream reads the bytes in place, so they must outlive it; they do, as it is closed
    // before returning.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    return ToArgb(surface);
}

// Gives a surface exactly `width` wide, or null. The height keeps the aspect, at least 1: 200x100
// at width 50 becomes 50x25.
SDL_Surface* DecodeBitmap(const std::string& bytes, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = ToArgb(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!surface || surface->w == width) return surface;
    // Scaled once here rather than at every copy.
    const int height = std::max(1, int(std::lround(float(surface->h) * float(width) / float(surface->w))));
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled && SDL_SoftStretchLinear(surface, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    SDL_FreeSurface(surface);
    return scaled;
}

}  // namespace

// Touches nothing shared but the cache's files and the count, so several pictures can
// be read at once. `error` is set when the file cannot be read.
SDL_Surface* SdlTextures::ReadPicture(const std::string& file, int width, std::optional<std::string>& error) {
    const auto bytes = Resources::ReadFile(file);
    if (!bytes) {
        error = "no such file";
        return nullptr;
    }
    // The key comes from the file's bytes and the width, not its name. A picture found in the
    // cache returns before the count below.
    const PictureKey key = PictureKey::Of(*bytes, width);
    if (SDL_Surface* kept = m_cache.Load(key)) return kept;
    ++m_rasterised;
    SDL_Surface* surface = IsSvg(file) ? RasteriseSvg(*bytes, width) : DecodeBitmap(*bytes, width);
    if (!surface) error = IMG_GetError();
    else m_cache.Store(key, *surface);
    return surface;
}

namespace {

// Disabled buttons: luminance, lifted towards a light grey.
void Desaturate(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found by the pitch in bytes, which may be more than the width's pixels take.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
            // Black becomes 80 and pure green 0.6 * 150.45 + 80, cut to 170; alpha is kept.
            const auto grey = Uint8(std::min(255.0, 0.6 * (0.3 * r + 0.59 * g + 0.11 * b) + 80));
            row[x] = SDL_MapRGBA(surface->format, grey, grey, grey, a);
        }
    }
    SDL_UnlockSurface(surface);
}

}  // namespace

// Looks at each file once. One that cannot be read keeps its entry too, so it is neither read nor
// logged again; callers test for a size above zero.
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
    // Only bitmaps and SVGs without a readable declared size get here; width 0 asks for the
    // natural size.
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

// Null means "not now" as well as "failed": the budget refused the pixels, or the request was only
// noted. A texture already held is returned in either case.
template <class Note, class Make>
SDL_Texture* SdlTextures::Find(const Key& key, std::int64_t pixels, Note&& note, Make&& make) {
    const bool made = m_textures.Contains(key);
    if (!made && !m_budget.Allows(pixels)) return nullptr;
    if (made || !m_noting) return m_textures.Get(key, make);
    // Noted once per texture, so asking again for the same one does not add a use to its raster.
    if (m_noted.insert(key).second) note();
    return nullptr;
}

void SdlTextures::NoteRaster(const RasterKey& raster, bool sliceSource) {
    // SDL_image's bitmap loaders keep state of their own: bitmaps stay on the main thread.
    if (!IsSvg(raster.first)) return;
    // Each whole or trimmed texture adds a use. Slices only raise the count to at least 1, because
    // SliceSource takes a raster once and shares it among them.
    int& uses = m_rasters[raster].uses;
    uses = sliceSource ? std::max(uses, 1) : uses + 1;
}

// Limits the width so that the longer side stays within kMaxSide: a 100x200 picture may be at most
// 4096 * 100 / 200 = 2048 wide.
int SdlTextures::Fitted(const Source& source, int width) {
    const float largest = float(kMaxSide) * float(source.width) / float(std::max(source.width, source.height));
    return std::clamp(width, 1, int(largest));
}

template <class Make>
SDL_Texture* SdlTextures::Picture(const SpriteAsset& sprite, int width, bool grey, bool cut, Make&& make) {
    const Source& source = Inspect(sprite.file);
    if (source.width <= 0 || source.height <= 0) return nullptr;
    // Fitted before the key is built, so that all oversized requests share one texture.
    width = Fitted(source, width);
    // Width times the height that follows: 100 wide from a 200x100 source is 100 * 100 * 100 / 200
    // = 5000. In 64 bits, as the product of three sides can exceed an int.
    const std::int64_t pixels = std::int64_t(width) * width * source.height / source.width;
    return Find(
        Key{sprite.file, width, 0, grey, cut}, pixels,
        [&] {
            NoteRaster({sprite.file, width}, false);
        },
        [&] { return make(Rasterise(sprite.file, width)); });
}

SDL_Texture* SdlTextures::Exact(const SpriteAsset& sprite, int width, bool grey) {
    return Picture(sprite, width, grey, false, [&](SDL_Surface* raster) { return Upload(raster, sprite.file, grey); });
}

SdlTextures::Trimmed SdlTextures::Cropped(const SpriteAsset& sprite, int width) {
    const Source& source = Inspect(sprite.file);
    if (source.width <= 0 || source.height <= 0) return {};
    // Fitted just as Picture does it, so that the cut is filed under the width really rasterised.
    const std::pair<std::string, int> key{sprite.file, Fitted(source, width)};
    SDL_Texture* texture = Picture(sprite, width, false, true, [&](SDL_Surface* raster) -> SDL_Texture* {
        if (!raster) return nullptr;
        // Runs only when the texture is made; while it is held, later calls find its cut in
        // m_cuts.
        raster = TrimTransparentMargins(raster, m_cuts[key]);
        return Upload(raster, sprite.file, false);
    });
    // Looked up after Picture, which may only now have added the entry.
    const auto cut = m_cuts.find(key);
    if (!texture || cut == m_cuts.end()) return {};
    return {texture, cut->second};
}

SDL_Texture* SdlTextures::Slice(const SpriteAsset& sprite, int width, int height, float cornerScale, bool grey) {
    const auto margins = SliceMarginsOf(sprite.file);
    const Source& source = Inspect(sprite.file);
    if (!margins || source.width <= 0 || width <= 0 || height <= 0) return nullptr;
    width = std::min(width, kMaxSide);
    height = std::min(height, kMaxSide);
    // The source's size follows the corner scale, not the size laid out: 60 wide at 1.5 is
    // rasterised 90 wide, for a button of any width.
    const int sourceWidth = std::clamp(int(std::lround(float(source.width) * cornerScale)), 1, kMaxSide);
    const bool rasterised = m_sliceSources.count({sprite.file, sourceWidth}) > 0;
    // Once the source is there, another size of it asks the budget for no pixels.
    const std::int64_t pixels = rasterised ? 0 : std::int64_t(sourceWidth) * sourceWidth * source.height / source.width;
    const auto note = [&] {
        if (!rasterised) NoteRaster({sprite.file, sourceWidth}, true);
    };
    return Find(Key{sprite.file, width, height, grey}, pixels, note, [&]() -> SDL_Texture* {
        SDL_Surface* raster = SliceSource(sprite.file, sourceWidth);
        if (!raster) return nullptr;
        // Tells EndFrame to keep the sources for the next frame.
        m_sliced = true;
        const float scale = float(raster->w) / float(source.width);
        // The raster stays with m_sliceSources; the composed surface is the one Upload takes and
        // frees.
        return Upload(ComposeNineSlice(raster, *margins, scale, width, height), sprite.file, grey);
    });
}

// One raster per picture and scene, whatever the sizes it is laid out at.
SDL_Surface* SdlTextures::SliceSource(const std::string& file, int width) {
    auto [it, inserted] = m_sliceSources.try_emplace({file, width}, nullptr);
    // A failure is kept as null, so it is not tried again until the sources are dropped.
    if (inserted) it->second = Rasterise(file, width);
    return it->second;
}

// Asks the cache for the noted rasters; it goes before RasteriseNoted, which looks for them there.
void SdlTextures::FetchNoted() {
    for (const auto& [key, raster] : m_rasters)
        if (const auto bytes = Resources::ReadFile(key.first)) m_cache.Fetch(PictureKey::Of(*bytes, key.second));
}

void SdlTextures::RasteriseNoted() {
    // From here on Find makes textures instead of noting them.
    m_noting = false;
    m_noted.clear();
    std::vector<std::pair<const RasterKey, Raster>*> jobs;
    // Pointers into the map stay valid while nothing is erased, and each job writes only its own
    // entry, so the threads need no lock for them.
    for (auto& raster : m_rasters) jobs.push_back(&raster);
    RunEach(jobs.size(), [this, &jobs](std::size_t i) {
        auto& [key, raster] = *jobs[i];
        raster.surface = ReadPicture(key.first, key.second, raster.error);
    });
}

// The raster made ahead when there is one; logged here, in the order the textures are made.
SDL_Surface* SdlTextures::Rasterise(const std::string& file, int width) {
    std::optional<std::string> error;
    const auto ready = m_rasters.find({file, width});
    // Bitmaps, which are never noted, and pictures not asked for in the noting pass are read here
    // on the spot.
    SDL_Surface* surface = ready != m_rasters.end() ? TakeRaster(ready, error) : ReadPicture(file, width, error);
    if (error) Log::Warning("Cannot read picture " + file + ": " + *error);
    return surface;
}

// A copy while more textures are still to be made of it.
SDL_Surface* SdlTextures::TakeRaster(std::map<RasterKey, Raster>::iterator it, std::optional<std::string>& error) {
    Raster& raster = it->second;
    error = raster.error;
    // With two uses, the first taker gets a duplicate and the second the raster itself, whose
    // entry then goes. The caller frees what it gets.
    if (--raster.uses > 0) return raster.surface ? SDL_DuplicateSurface(raster.surface) : nullptr;
    SDL_Surface* surface = raster.surface;
    m_rasters.erase(it);
    return surface;
}

// Takes the surface.
SDL_Texture* SdlTextures::Upload(SDL_Surface* surface, const std::string& file, bool grey) {
    if (!surface) return nullptr;
    // Changes the surface in place, which is why it must be the caller's own copy and not a shared
    // raster.
    if (grey) Desaturate(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning("Cannot make a texture of " + file + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlTextures::EndFrame() {
    m_textures.DropUnusedOfThisScene();
    m_textures.EndFrame();
    // Frees the rasters that were made ahead but not taken.
    DropRasters();
    // A bar growing over several frames slices its source at each width.
    if (!m_sliced) DropSliceSources();
    m_sliced = false;
}

void SdlTextures::BeginScene() {
    // Dropped here whether or not the last frame sliced, so none passes into the new scene.
    DropSliceSources();
    m_textures.BeginScene();
}

void SdlTextures::DropRasters() {
    // Entries may hold null, for a picture that failed or was noted but not yet read.
    for (auto& [key, raster] : m_rasters)
        if (raster.surface) SDL_FreeSurface(raster.surface);
    m_rasters.clear();
}

void SdlTextures::DropSliceSources() {
    for (auto& [key, surface] : m_sliceSources)
        if (surface) SDL_FreeSurface(surface);
    m_sliceSources.clear();
}

}  // namespace Engine
