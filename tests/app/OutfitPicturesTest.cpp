// The outfits the game makes at load time against the frames the art generator draws
// for each country's kit: the same pictures, pixel for pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "SdlPictures.h"
#include "countries/Outfits.h"
#include "platform/sdl/SdlResourceStream.h"
#include "support/EngineTest.h"

namespace {

using namespace SdlTest;
using Engine::Resources;

constexpr int kWidth = 250;  // half the frames' own size

/// The picture of a resource file as the renderer rasterises it, as RGBA bytes; empty when unreadable.
std::vector<Uint8> Rasterise(SDL_RWops* source) {
    // A height of 0 lets SDL_image derive it from the width and the drawing's proportions. The
    // loader leaves the stream open, so it is closed here whether or not loading worked.
    SDL_Surface* raster = source ? IMG_LoadSizedSVG_RW(source, kWidth, 0) : nullptr;
    if (source) SDL_RWclose(source);
    if (!raster) return {};
    // RGBA32 fixes the order of the bytes in memory whatever the platform, so two pictures can be
    // compared as plain byte lists.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raster);
    std::vector<Uint8> pixels;
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because the pitch may be larger than 4 * w, and padding bytes would
        // make equal pictures differ.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        pixels.insert(pixels.end(), row, row + 4 * rgba->w);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

class OutfitPicturesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_reference = FreshDir("outfit-reference");
        // The generator's normal output is dropped, but its errors still reach the test log. The
        // quotes keep a folder name with spaces in one piece.
        const std::string command =
            std::string("python3 " PELOTRIX_SOURCE_DIR "/tools/artgen/artgen.py --outfit-frames --out '") +
            m_reference.string() + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    void TearDown() override {
        fs::remove_all(m_reference);
        EngineTest::TearDown();
    }
    fs::path m_reference;
};

TEST_F(OutfitPicturesTest, EveryCountrysOutfitIsTheGeneratorsPicture) {
    const auto table = nlohmann::json::parse(*Resources::LoadText("Images/Outfits/kits"));
    int compared = 0;
    for (const auto& [country, kit] : table["kits"].items()) {
        // Has to run before the sprites are loaded, since the pictures in the country's folder
        // come from this call.
        Outfits::Make(country);
        for (const auto& set : {"head", "foot", "knee"}) {
            const std::string folder = "Images/Outfits/" + country + "_tavik_" + set;
            const auto& made = Resources::LoadAllSprites(folder);
            std::vector<fs::path> drawn;
            for (const auto& entry : fs::directory_iterator(m_reference / folder)) drawn.push_back(entry.path());
            // The loop below looks up the generator's frame by the name of the game's, so a frame
            // that only the generator drew would go unnoticed without this count.
            ASSERT_EQ(made.size(), drawn.size()) << folder;
            for (const Engine::Sprite& sprite : made) {
                const std::vector<Uint8> ours = Rasterise(Engine::OpenResource(sprite->file));
                const std::vector<Uint8> theirs = Rasterise(SDL_RWFromFile((m_reference / sprite->file).c_str(), "rb"));
                // Two unreadable files would both give an empty list and compare as equal, so
                // emptiness is ruled out first.
                ASSERT_FALSE(ours.empty()) << sprite->file;
                EXPECT_TRUE(ours == theirs) << sprite->file;
                ++compared;
            }
        }
    }
    // That is 544 pairs. Without the total, a kit table with no entries would pass with nothing
    // compared.
    EXPECT_EQ(compared, 34 * 16);
    EXPECT_EQ(Logged("No outfit colours"), 0);
}

}  // namespace
