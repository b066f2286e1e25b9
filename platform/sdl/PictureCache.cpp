/*
 * Keeps rasterised pictures on disk, one file per key: a PictureHead as it lies in memory, then a
 * single zstd frame with the pixels. Load tests the head and the size the frame declares before it
 * makes a surface, and answers null at the first mismatch. Store builds the same layout in memory
 * and brings it in under its final name with a rename. The methods change no member, and what they
 * share is the folder.
 */
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/PictureHead.h"

#include <unistd.h>
#include <zstd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

namespace Engine {
namespace {

constexpr PictureHead::Mark kMagic{'P', 'X', 'P', 'C'};
constexpr int kLevel = 1;  // loading speed matters, the files are small anyway

// A file that cannot be opened gives an empty vector, which Load's size check turns into a miss.
std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string PathOf(const std::string& folder, const PictureKey& key) { return folder + "/" + key.Name() + ".zst"; }

}  // namespace

// Only absolute paths count: an unset or relative XDG_CACHE_HOME falls through to HOME, and an
// empty result leaves a cache built on it disabled.
std::string PictureCache::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/pelotrix";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::string(home) + "/.cache/pelotrix";
    return {};
}

void PictureCache::Fetch(const PictureKey&) const {}
bool PictureCache::Fetching() const { return false; }

SDL_Surface* PictureCache::Load(const PictureKey& key) const {
    if (!Enabled()) return nullptr;
    const std::vector<char> file = ReadAll(PathOf(m_folder, key));
    PictureHead header;
    // The copy below needs a whole head, and a file of exactly that size has no frame after it.
    if (file.size() <= sizeof header) return nullptr;
    std::memcpy(&header, file.data(), sizeof header);
    if (!header.Fits(kMagic, key)) return nullptr;
    // Fits has capped both sides at 16384, so this is at most 16384 * 16384 * 4 bytes, 1 GiB.
    const std::size_t bytes = header.PixelBytes();
    const char* frame = file.data() + sizeof header;
    const std::size_t frameSize = file.size() - sizeof header;
    // zstd reports an unknown size or a broken frame as values near 2^64, so those fail this
    // comparison too.
    if (ZSTD_getFrameContentSize(frame, frameSize) != bytes) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, int(header.columns), int(header.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // The frame's checksum covers the pixels: a damaged file fails here.
    if (std::size_t(surface->pitch) != header.columns * 4 ||
        ZSTD_decompress(surface->pixels, bytes, frame, frameSize) != bytes) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

void PictureCache::Store(const PictureKey& key, const SDL_Surface& surface) const {
    // The pixels are packed as one block, so rows may have no padding: a picture 100 wide needs a
    // pitch of 400.
    if (!Enabled() || surface.format->format != SDL_PIXELFORMAT_ARGB8888 || surface.pitch != surface.w * 4) return;
    const std::size_t bytes = std::size_t(surface.w) * std::size_t(surface.h) * 4;
    const PictureHead header = PictureHead::Of(kMagic, key, surface);
    // Room for the worst case; only the head and the `packed` bytes are written out.
    std::vector<char> file(sizeof header + ZSTD_compressBound(bytes));
    std::memcpy(file.data(), &header, sizeof header);
    ZSTD_CCtx* context = ZSTD_createCCtx();
    if (!context) return;
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, kLevel);
    ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
    const std::size_t packed =
        ZSTD_compress2(context, file.data() + sizeof header, file.size() - sizeof header, surface.pixels, bytes);
    ZSTD_freeCCtx(context);
    if (ZSTD_isError(packed)) return;
    // The error is not looked at here: without a folder the stream below fails to open, and the
    // flush check returns.
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    // Readers see a whole entry or none.
    const std::string path = PathOf(m_folder, key);
    // Process and thread in the name keep two writers of one key apart; staying in the same folder
    // lets the rename replace the entry in one step.
    const std::string temporary = path + ".tmp-" + std::to_string(getpid()) + "-" +
                                  std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(file.data(), std::streamsize(sizeof header + packed));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
}

}  // namespace Engine
