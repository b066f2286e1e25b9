// Rasterised pictures kept on disk between runs: used when they match, never trusted
// when damaged or made for another file or rasteriser.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "SdlPictures.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "support/EngineTest.h"

using namespace Engine;
using namespace SdlTest;

namespace {

class SdlPictureCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The test's name is part of the folder, so tests that share a process do not see each
        // other's files.
        m_dir = FreshDir(std::string("cache-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Only named here, not created: the first run starts without a cache folder, and the
        // renderer has to cope with that.
        m_cacheDir = m_dir / "cache";
        m_savedRoots = SearchResourcesFirstIn(m_dir);
        m_window = std::make_unique<SdlWindow>(540, 960, "test");
        ASSERT_TRUE(m_window->Ok());
        SyncScreenSize(*m_window);
    }
    void TearDown() override {
        m_window.reset();
        // The screen size and the resource folders are shared by the whole process, so both are
        // put back for the tests that follow.
        Screen::SetSize(540, 960);
        Resources::SetRoots(m_savedRoots);
        fs::remove_all(m_dir);
        EngineTest::TearDown();
    }

    // The colours passed in have equal lengths, so rewriting the picture keeps the file's size. A
    // cache that compared sizes alone would take the new picture for the old one.
    void WritePicture(const std::string& fill) {
        std::ofstream(m_dir / "square.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                                               "<rect width=\"16\" height=\"16\" fill=\""
                                            << fill << "\"/></svg>";
    }

    struct Run {
        Rgb shown;
        int rasterised;
    };
    /// A run of the game: a fresh renderer on the same cache shows the picture.
    Run RunOnce() {
        // The renderer lives only for this call, so nothing held in memory carries over; what a
        // later run knows comes from the cache folder.
        SdlRenderer renderer(*m_window, PictureCache(m_cacheDir.string()));
        LoadLayout([] {
            GameObject* camera = GameObject::Create("Main Camera");
            // Half the view's height is 8 units, so 960 pixels show 16 units at 60 pixels each.
            // The 2 x 2 sprite is 120 pixels wide around (270, 480), the point read below.
            camera->AddComponent<Camera>()->SetOrthographicSize(8);
            GameObject* object = GameObject::Create("Square");
            auto* sprite = object->AddComponent<SpriteRenderer>();
            // The bare file name is found because the test's folder is the first one searched.
            sprite->SetSprite(std::make_shared<SpriteAsset>(SpriteAsset{"square", "square.svg"}));
            sprite->SetSize({2, 2});
        });
        Step();
        renderer.OnRender();
        const fs::path shot = m_dir / "shot.png";
        EXPECT_TRUE(renderer.SaveScreenshot(shot.string()));
        return {Picture(shot).AtView(270, 480), renderer.Rasterised()};
    }

    std::vector<fs::path> Entries() const {
        std::vector<fs::path> entries;
        // Iterating over a folder that does not exist throws, and before the first run there is
        // none.
        if (fs::exists(m_cacheDir))
            for (const auto& entry : fs::directory_iterator(m_cacheDir)) entries.push_back(entry.path());
        return entries;
    }

    fs::path m_dir, m_cacheDir;
    std::vector<std::string> m_savedRoots;
    std::unique_ptr<SdlWindow> m_window;
};

TEST_F(SdlPictureCacheTest, ALaterRunReadsThePictureFromDiskUntilTheFileChanges) {
    WritePicture("#ff0000");
    const Run first = RunOnce();
    EXPECT_EQ(first.shown, kRed);
    EXPECT_EQ(first.rasterised, 1);
    ASSERT_EQ(Entries().size(), 1u);
    // The count of 0 shows that the picture came from disk; the colour shows that what was stored
    // is right.
    const Run second = RunOnce();
    EXPECT_EQ(second.shown, kRed);
    EXPECT_EQ(second.rasterised, 0);
    WritePicture("#00ff00");
    // The entry written for the red picture is still in the folder but must not be used, so the
    // count is 1 again.
    const Run changed = RunOnce();
    EXPECT_EQ(changed.shown, kGreen);
    EXPECT_EQ(changed.rasterised, 1);
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    // Truncating matters for the cases that shorten an entry, since the old tail would otherwise
    // remain. The temporary stream closes here, so the next run reads the full new content.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(SdlPictureCacheTest, ADamagedOrStaleEntryIsMadeAgainAndReplaced) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> spoil;
    };
    // Each row changes one thing in an otherwise good entry. The offsets 4, 8 and 20 depend on how
    // an entry is laid out and have to move with that layout. The XOR masks are not zero, so the
    // byte is sure to change.
    const Case cases[] = {
        {"a pixel's byte flipped", [](std::string& b) { b[b.size() - 6] = char(b[b.size() - 6] ^ 0x5a); }},
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"made by another rasteriser", [](std::string& b) { b[4] = char(b[4] ^ 1); }},
        {"of another file", [](std::string& b) { b[8] = char(b[8] ^ 1); }},
        {"of another height", [](std::string& b) { b[20] = char(b[20] + 1); }},
    };
    WritePicture("#ff0000");
    for (const Case& c : cases) {
        // Starting from an empty cache gives each case a good entry to spoil and makes it certain
        // that the single entry is the one in use.
        fs::remove_all(m_cacheDir);
        RunOnce();
        ASSERT_EQ(Entries().size(), 1u);
        const fs::path entry = Entries().front();
        std::string bytes = ReadFile(entry);
        c.spoil(bytes);
        WriteFile(entry, bytes);
        // Two things must hold: the picture on screen is right, and it was made from the source
        // file rather than read from the spoilt entry.
        const Run spoilt = RunOnce();
        EXPECT_EQ(spoilt.shown, kRed) << c.what;
        EXPECT_EQ(spoilt.rasterised, 1) << c.what;
        // A third run checks that the bad entry was replaced and not merely passed over, which
        // would cost the rasterising on every start.
        EXPECT_EQ(RunOnce().rasterised, 0) << c.what << ": the entry made again is used";
    }
}

}  // namespace
