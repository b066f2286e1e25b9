// The built game writes screenshots of its screens (dummy video driver).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextWrap.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"
#include "SdlPictures.h"

using namespace Engine;
using namespace SdlTest;

namespace {

// The built game.

class GameBinaryTest : public ::testing::Test {
protected:
    // A folder named after the running test, so that tests of this fixture do not read each
    // other's output.
    void SetUp() override { m_dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs the game through the shell, waits for it and returns its exit status. Both output
    // streams land in out.txt, which each run overwrites. The arguments are not quoted here;
    // callers put quotes around paths themselves.
    int RunGame(const std::string& arguments) const {
        const std::string binary = PELOTRIX_BINARY_DIR "/app/pelotrix";
        if (!fs::exists(binary)) ADD_FAILURE() << "not built: " << binary;
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + binary + "' --data-dir '" +
                                    m_dir.string() + "' " + arguments + " > '" + (m_dir / "out.txt").string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        // The wait status has to be unpacked; -1 matches no exit code, so a shell ended by a
        // signal cannot pass for a normal exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_dir;
};

TEST_F(GameBinaryTest, NumbersOutOfRangeGetTheUsageError) {
    // Each value breaks its limit in its own way: 2147483648 is one past the signed 32-bit range,
    // 4294967296 one past the unsigned one, and 0 is refused for a step or an autoplay count.
    for (const char* options : {"--frames 2147483648", "--frames 4294967296", "--frames -1", "--seed 4294967296",
                                "--autoplay 0", "--size 99999999999999999999x960", "--fixed-dt 0", "--frames 1x"}) {
        EXPECT_EQ(RunGame(std::string("--headless ") + options), 2) << options;
        std::ifstream out(m_dir / "out.txt");
        const std::string text{std::istreambuf_iterator<char>(out), {}};
        EXPECT_NE(text.find("Usage: pelotrix"), std::string::npos) << options;
    }
    // The highest frame count still has to work; the second option ends the run after one frame.
    EXPECT_EQ(RunGame("--headless --frames 2147483647 --exit-after-first-frame"), 0);
}

TEST_F(GameBinaryTest, ScreenshotsShowTheScreenAtTheWindowSize) {
    struct Case {
        std::string options;
        int width, height;
        int barWidth;  // black columns left and right of the 9:16 view
    };
    // A 9:16 view 1000 pixels high is 562.5 wide, so a window of 720 leaves 157.5 over, or 78.75 a
    // side, rounded to 79. At 540 by 960 the window already has that shape and no bars are
    // expected.
    for (const Case& c : {Case{"", 540, 960, 0}, Case{"--size 720x1000", 720, 1000, 79},
                          Case{"--scene Game", 540, 960, 0}}) {
        SCOPED_TRACE(c.options);
        const fs::path shot = m_dir / "shot.png";
        // Removes the picture of the previous case, so that a run which writes none fails on
        // loading it.
        fs::remove(shot);
        ASSERT_EQ(RunGame("--screenshot '" + shot.string() + "' --frames 3 " + c.options), 0);
        const Picture picture(shot);
        ASSERT_EQ(picture.Width(), c.width);
        ASSERT_EQ(picture.Height(), c.height);
        EXPECT_GT(picture.DistinctColours(), 64u) << "a flat or nearly empty screen";
        // Looks at the middle of each bar, columns 39 and 680 for a width of 720, away from the
        // edge of the view where rounding could shift a column.
        if (c.barWidth > 0) {
            EXPECT_TRUE(picture.ColumnIs(c.barWidth / 2, kBlack));
            EXPECT_TRUE(picture.ColumnIs(c.width - 1 - c.barWidth / 2, kBlack));
        }
        // The centre column must show something, which a picture black all over would not.
        EXPECT_FALSE(picture.ColumnIs(c.width / 2, kBlack));
    }
}

TEST_F(GameBinaryTest, ExitAfterTheFirstFrameQuitsCleanly) {
    EXPECT_EQ(RunGame("--exit-after-first-frame"), 0);
    // The game writes its log into the data folder; if the file is missing, the text stays empty
    // and the check fails.
    std::ifstream log(m_dir / "pelotrix.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Renderer: "), std::string::npos) << "the window did not open";
}

TEST_F(GameBinaryTest, AnUnwritableScreenshotFailsTheRun) {
    // The parent folder does not exist, so saving fails, and the exit status has to tell.
    EXPECT_NE(RunGame("--frames 1 --screenshot '" + (m_dir / "missing" / "shot.png").string() + "'"), 0);
}

}  // namespace
