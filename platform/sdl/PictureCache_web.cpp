#include <emscripten.h>

#include <array>
#include <cstring>
#include <map>
#include <set>

#include "platform/engine/Log.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/PictureHead.h"

namespace Engine {
namespace {

constexpr PictureHead::Mark kMagic{'P', 'X', 'P', 'W'};

// Records are kept raw: the head carries a checksum of the pixels.
struct Header {
    PictureHead head;
    std::uint64_t checksum = 0;
};

// Over the pixels, eight bytes a step: a record damaged anywhere fails it.
std::uint64_t Checksum(const unsigned char* bytes, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// The entries asked for ahead, by request; those that came and passed, and those missing
// (to be stored once made), by name. What is made without being asked for ahead (a
// small hidden picture, in a later frame) would never be read, so it is not stored.
struct Fetches {
    std::map<int, PictureKey> asked;
    std::map<std::string, SDL_Surface*> arrived;
    std::set<std::string> missing;
    int next = 0;
};

Fetches& Pending() {
    static Fetches fetches;
    return fetches;
}

SDL_Surface* Unpack(const PictureKey& key, const unsigned char* record, std::size_t size) {
    Header header;
    if (size < sizeof header) return nullptr;
    std::memcpy(&header, record, sizeof header);
    if (!header.head.Fits(kMagic, key)) return nullptr;
    const std::size_t bytes = header.head.PixelBytes();
    if (size != sizeof header + bytes || Checksum(record + sizeof header, bytes) != header.checksum) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, int(header.head.columns), int(header.head.height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (surface && std::size_t(surface->pitch) == header.head.columns * 4) {
        std::memcpy(surface->pixels, record + sizeof header, bytes);
        return surface;
    }
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
}

}  // namespace

// The page hands over the record it found for a request (none: size 0); answers whether
// it passed its check. One that does not is made again and written over.
extern "C" EMSCRIPTEN_KEEPALIVE int pelotrix_picture_entry(int request, const unsigned char* record, int size) {
    Fetches& fetches = Pending();
    const auto asked = fetches.asked.find(request);
    if (asked == fetches.asked.end()) return 0;
    const PictureKey key = asked->second;
    fetches.asked.erase(asked);
    SDL_Surface* surface = size > 0 ? Unpack(key, record, std::size_t(size)) : nullptr;
    if (!surface) {
        if (size > 0) Log::Warning("Picture store: the entry " + key.Name() + " is damaged or stale; made again");
        fetches.missing.insert(key.Name());
        return 0;
    }
    SDL_Surface*& slot = fetches.arrived[key.Name()];
    if (slot) SDL_FreeSurface(slot);
    slot = surface;
    return 1;
}

std::string PictureCache::DefaultFolder() { return "pelotrix-pictures"; }

// The page looks the record up in IndexedDB and hands it to pelotrix_picture_entry.
void PictureCache::Fetch(const PictureKey& key) const {
    if (!Enabled()) return;
    Fetches& fetches = Pending();
    const int request = fetches.next++;
    fetches.asked[request] = key;
    // clang-format off
    EM_ASM({ Module.pelotrixPictures.fetch(UTF8ToString($0), $1); }, key.Name().c_str(), request);
    // clang-format on
}

bool PictureCache::Fetching() const {
    return Enabled() && EM_ASM_INT({ return Module.pelotrixPictures.pending; }) > 0;
}

SDL_Surface* PictureCache::Load(const PictureKey& key) const {
    auto& arrived = Pending().arrived;
    const auto it = arrived.find(key.Name());
    if (it == arrived.end()) return nullptr;
    SDL_Surface* surface = it->second;
    arrived.erase(it);
    return surface;
}

void PictureCache::Store(const PictureKey& key, const SDL_Surface& surface) const {
    if (!Enabled() || surface.format->format != SDL_PIXELFORMAT_ARGB8888 || surface.pitch != surface.w * 4) return;
    if (Pending().missing.erase(key.Name()) == 0) return;
    const std::size_t bytes = std::size_t(surface.w) * std::size_t(surface.h) * 4;
    const auto* pixels = static_cast<const unsigned char*>(surface.pixels);
    const Header header{PictureHead::Of(kMagic, key, surface), Checksum(pixels, bytes)};
    // clang-format off
    EM_ASM({ Module.pelotrixPictures.store(UTF8ToString($0), HEAPU8.subarray($1, $1 + $2), HEAPU8.subarray($3, $3 + $4)); },
           key.Name().c_str(), &header, sizeof header, pixels, bytes);
    // clang-format on
}

}  // namespace Engine
