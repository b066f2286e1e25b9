#pragma once
// Reading back what the SDL backend drew: screenshots as pixels, and scratch folders.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/services/Resources.h"

namespace SdlTest {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
    bool Near(Rgb o) const { return std::abs(r - o.r) < 8 && std::abs(g - o.g) < 8 && std::abs(b - o.b) < 8; }
};
constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

/// A PNG read back; pixels addressed like the file, y down from the top row.
class Picture {
public:
    explicit Picture(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        m_width = rgb->w;
        m_height = rgb->h;
        for (int y = 0; y < rgb->h; ++y) {
            const auto* row = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch;
            for (int x = 0; x < rgb->w; ++x) m_pixels.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
        }
        SDL_FreeSurface(rgb);
    }
    bool operator==(const Picture&) const = default;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rgb At(int x, int y) const { return m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)]; }
    /// A game-view point (origin bottom-left) of a window showing the view at `left`.
    Rgb AtView(float x, float y, int left = 0) const { return At(left + int(x), m_height - 1 - int(y)); }
    std::size_t DistinctColours() const {
        std::set<int> seen;
        for (Rgb p : m_pixels) seen.insert(p.r << 16 | p.g << 8 | p.b);
        return seen.size();
    }
    bool ColumnIs(int x, Rgb colour) const {
        for (int y = 0; y < m_height; ++y)
            if (!(At(x, y) == colour)) return false;
        return true;
    }

private:
    int m_width = 0, m_height = 0;
    std::vector<Rgb> m_pixels;
};

inline fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("pelotrix-sdl-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

/// Searches `dir` before the game's resource folders, so pictures and sounds a test
/// writes there load by their file names; answers the folders to restore afterwards.
inline std::vector<std::string> SearchResourcesFirstIn(const fs::path& dir) {
    std::vector<std::string> saved = Engine::Resources::Roots();
    std::vector<std::string> roots{dir.string()};
    roots.insert(roots.end(), saved.begin(), saved.end());
    Engine::Resources::SetRoots(roots);
    return saved;
}

}  // namespace SdlTest
