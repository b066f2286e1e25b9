// The built game writes screenshots of its screens (dummy video driver).
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "SdlPictures.h"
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

using namespace Engine;
using namespace SdlTest;

namespace {

// The built game.

class GameBinaryTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override { fs::remove_all(m_dir); }

    int RunGame(const std::string& arguments) const {
        const std::string binary = PELOTRIX_BINARY_DIR "/app/pelotrix";
        if (!fs::exists(binary)) ADD_FAILURE() << "not built: " << binary;
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + binary + "' --data-dir '" +
                                    m_dir.string() + "' " + arguments + " > '" + (m_dir / "out.txt").string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const { return ReadAll(m_dir / "out.txt"); }
    std::string Log() const { return ReadAll(m_dir / "pelotrix.log"); }
    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // True once another process holds the lock file (ten seconds at most).
    static bool WaitUntilLocked(const fs::path& lock) {
        for (int tries = 0; tries < 1000; ++tries, std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
            const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            ::close(fd);
            if (taken) return true;
        }
        return false;
    }

    fs::path m_dir;
};

TEST_F(GameBinaryTest, NumbersOutOfRangeGetTheUsageError) {
    for (const char* options : {"--frames 2147483648", "--frames 4294967296", "--frames -1", "--seed 4294967296",
                                "--autoplay 0", "--size 99999999999999999999x960", "--fixed-dt 0", "--frames 1x"}) {
        EXPECT_EQ(RunGame(std::string("--headless ") + options), 2) << options;
        std::ifstream out(m_dir / "out.txt");
        const std::string text{std::istreambuf_iterator<char>(out), {}};
        EXPECT_NE(text.find("Usage: pelotrix"), std::string::npos) << options;
    }
    EXPECT_EQ(RunGame("--headless --frames 2147483647 --exit-after-first-frame"), 0);
}

TEST_F(GameBinaryTest, ScreenshotsShowTheScreenAtTheWindowSize) {
    struct Case {
        std::string options;
        int width, height;
    };
    for (const Case& c :
         {Case{"", 540, 960}, Case{"--size 720x1000", 720, 1000}, Case{"--scene Game --size 1080x2400", 1080, 2400}}) {
        SCOPED_TRACE(c.options);
        const fs::path shot = m_dir / "shot.png";
        fs::remove(shot);
        ASSERT_EQ(RunGame("--screenshot '" + shot.string() + "' --frames 3 " + c.options), 0);
        const Picture picture(shot);
        ASSERT_EQ(picture.Width(), c.width);
        ASSERT_EQ(picture.Height(), c.height);
        EXPECT_GT(picture.DistinctColours(), 64u) << "a flat or nearly empty screen";
        // No bars: the scene reaches every edge of the window.
        for (int x : {2, c.width / 2, c.width - 3}) EXPECT_FALSE(picture.ColumnIs(x, kBlack)) << x;
    }
}

TEST_F(GameBinaryTest, ExitAfterTheFirstFrameQuitsCleanly) {
    EXPECT_EQ(RunGame("--exit-after-first-frame"), 0);
    const std::string text = Log();
    EXPECT_NE(text.find("Renderer: "), std::string::npos) << "the window did not open";
    const std::regex start("\\[info\\] Pelotrix [0-9.]+ started, renderer: [a-z0-9]+, data folder: ");
    EXPECT_TRUE(std::regex_search(text, start)) << text;
    EXPECT_NE(text.find(", data folder: " + m_dir.string() + "\n"), std::string::npos);
}

// Two games on one data folder would overwrite each other's progress: the second one stops.
TEST_F(GameBinaryTest, ASecondGameOnTheSameDataFolderStopsWithStatus1) {
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const std::string binary = PELOTRIX_BINARY_DIR "/app/pelotrix";
        ::freopen("/dev/null", "w", stderr);
        ::execl(binary.c_str(), binary.c_str(), "--headless", "--autoplay", "1000", "--data-dir", m_dir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const bool held = WaitUntilLocked(m_dir / "pelotrix.lock");
    EXPECT_TRUE(held) << "the first game did not take the folder";
    if (held) {
        EXPECT_EQ(RunGame("--headless --frames 1"), 1);
        EXPECT_NE(Output().find("Pelotrix is already running with this data folder"), std::string::npos) << Output();
    }
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    EXPECT_EQ(RunGame("--headless --frames 1"), 0) << Output();  // a killed game leaves no lock behind
    EXPECT_NE(Log().find("started, renderer: none (headless), data folder: "), std::string::npos);
}

TEST_F(GameBinaryTest, AnUnwritableScreenshotFailsTheRun) {
    EXPECT_NE(RunGame("--frames 1 --screenshot '" + (m_dir / "missing" / "shot.png").string() + "'"), 0);
}

}  // namespace
