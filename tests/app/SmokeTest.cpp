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
    // The folder is named after the running test, so that one test's files do not turn up in
    // another's.
    void SetUp() override { m_dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override { fs::remove_all(m_dir); }

    // With no display; `video` is env(1)'s words for SDL's video driver.
    int RunGame(const std::string& arguments, const std::string& video = "SDL_VIDEODRIVER=dummy") const {
        // The macro has to be a string literal, as it is joined to the path at compile time.
        const std::string binary = PELOTRIX_BINARY_DIR "/app/pelotrix";
        // ADD_FAILURE only records the failure and goes on: the ASSERT macros return without a
        // value and so cannot be used in a function that returns int.
        if (!fs::exists(binary)) ADD_FAILURE() << "not built: " << binary;
        // The shell splits `arguments` into words, so callers quote their own paths; a path with a
        // single quote in it would end the quoting early. `video` stands before the audio
        // assignment because env(1) takes its options, such as -u, only ahead of the first
        // NAME=value.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + video + " SDL_AUDIODRIVER=dummy '" + binary +
                                    "' --data-dir '" + m_dir.string() + "' " + arguments + " > '" +
                                    (m_dir / "out.txt").string() + "' 2>&1";
        // std::system gives a wait status, not an exit code. A real exit code lies between 0 and
        // 255, so -1 cannot be mistaken for one.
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
        // The pause is in the loop's step, so that `continue` waits as well: 1000 tries of 10 ms
        // make the ten seconds.
        for (int tries = 0; tries < 1000; ++tries, std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
            // Without O_CREAT the probe never makes the file itself; until the game has made it,
            // open fails and the loop tries again.
            const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            // The lock is asked for without waiting. EWOULDBLOCK means that somebody else holds
            // it; if the probe gets it, closing the descriptor gives it back.
            const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            ::close(fd);
            if (taken) return true;
        }
        return false;
    }

    // The game's data folder, which also receives its captured output in out.txt.
    fs::path m_dir;
};

// A wrong command line names the option and what it wants, and points to --help.
TEST_F(GameBinaryTest, AWrongOptionIsNamedWithWhatItWants) {
    struct Case {
        const char* options;
        const char* message;
    };
    // The limit is the largest 32-bit signed number. Of the cases below, 2147483648 is one too
    // many, and 4294967296 would become 0 if it were cut to 32 bits.
    const char* frames = "--frames wants a number from 0 to 2147483647";
    for (const Case& c :
         {Case{"--frames 2147483648", frames}, Case{"--frames 4294967296", frames}, Case{"--frames -1", frames},
          Case{"--frames 1x", frames}, Case{"--frames=12x", frames}, Case{"--frames", frames},
          Case{"--seed 4294967296", "--seed wants a number from 0 to 4294967295"},
          Case{"--autoplay 0", "--autoplay wants a number from 1 to 1000000"},
          Case{"--size 99999999999999999999x960", "--size wants WIDTHxHEIGHT"},
          Case{"--fixed-dt 0", "--fixed-dt wants seconds"}, Case{"--data-dir", "--data-dir wants a folder"},
          Case{"--bogus", "unknown option '--bogus'"}}) {
        // Status 2 is kept apart from the 1 of a game that refuses to start, as in the tests of
        // the display and the lock.
        EXPECT_EQ(RunGame(std::string("--headless ") + c.options), 2) << c.options;
        const std::string text = Output();
        EXPECT_NE(text.find(std::string("pelotrix: ") + c.message), std::string::npos) << c.options << "\n" << text;
        EXPECT_NE(text.find("Try 'pelotrix --help'."), std::string::npos) << c.options;
        EXPECT_EQ(text.find("Usage: pelotrix"), std::string::npos) << c.options << ": the whole usage was printed";
    }
    // The upper limit itself is accepted, here in the form with an equals sign; the second option
    // ends the run long before that many frames.
    EXPECT_EQ(RunGame("--headless --frames=2147483647 --exit-after-first-frame"), 0) << Output();
}

TEST_F(GameBinaryTest, HelpAndVersionHaveTheirShortForms) {
    for (const char* help : {"-h", "--help"}) {
        EXPECT_EQ(RunGame(help), 0);
        for (const char* text : {"Usage: pelotrix", "--ranking-url URL", "PELOTRIX_RANKING_URL", "PELOTRIX_CA_FILE",
                                 "PELOTRIX_RESOURCE_DIR", "SDL_VIDEODRIVER", "XDG_CONFIG_HOME"})
            EXPECT_NE(Output().find(text), std::string::npos) << help << " lacks " << text;
    }
    EXPECT_EQ(RunGame("-V"), 0);
    // The whole output is compared, so one extra line, such as a warning on stderr, fails the
    // test.
    EXPECT_EQ(Output(), "pelotrix " PELOTRIX_VERSION "\n");
}

// SDL falls back to drivers that draw nowhere when there is no display: the game refuses
// them unless they are asked for. (The offscreen driver loads Mesa's EGL, which keeps its
// allocations to the end.)
TEST_F(GameBinaryTest, WithoutADisplayOnlyAnAskedForInvisibleGameRuns) {
    struct Case {
        const char* video;
        const char* options;
        int exitCode;
    };
    // The first two rows differ only in --headless: with no driver named the game stops with 1,
    // and with that option it runs. The last two name an invisible driver and need no --headless.
    for (const Case& c :
         {Case{"-u SDL_VIDEODRIVER", "--frames 3", 1}, Case{"-u SDL_VIDEODRIVER", "--headless --frames 3", 0},
          Case{"SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", "--frames 3", 0},
          Case{"SDL_VIDEODRIVER=dummy", "--frames 3", 0}}) {
        SCOPED_TRACE(std::string(c.video) + " " + c.options);
        EXPECT_EQ(RunGame(c.options, c.video), c.exitCode) << Output();
        const bool refused =
            Output().find("No display found; run with --headless for a game without a window") != std::string::npos;
        // Checked both ways: the message must come with status 1 and must be absent from the runs
        // that succeed.
        EXPECT_EQ(refused, c.exitCode == 1) << Output();
    }
}

TEST_F(GameBinaryTest, ScreenshotsShowTheScreenAtTheWindowSize) {
    struct Case {
        std::string options;
        int width, height;
    };
    // The row without options expects the default window, 540 by 960.
    for (const Case& c :
         {Case{"", 540, 960}, Case{"--size 720x1000", 720, 1000}, Case{"--scene Game --size 1080x2400", 1080, 2400}}) {
        SCOPED_TRACE(c.options);
        const fs::path shot = m_dir / "shot.png";
        // The rows share one file name; without this, a run that wrote nothing could pass on the
        // picture of the row before.
        fs::remove(shot);
        ASSERT_EQ(RunGame("--screenshot '" + shot.string() + "' --frames 3 " + c.options), 0);
        const Picture picture(shot);
        ASSERT_EQ(picture.Width(), c.width);
        ASSERT_EQ(picture.Height(), c.height);
        // A screen that failed to draw has few colours, while its size could still be right.
        EXPECT_GT(picture.DistinctColours(), 64u) << "a flat or nearly empty screen";
        // No bars: the scene reaches every edge of the window.
        for (int x : {2, c.width / 2, c.width - 3}) EXPECT_FALSE(picture.ColumnIs(x, kBlack)) << x;
    }
}

TEST_F(GameBinaryTest, ExitAfterTheFirstFrameQuitsCleanly) {
    EXPECT_EQ(RunGame("--exit-after-first-frame"), 0);
    const std::string text = Log();
    EXPECT_NE(text.find("Renderer: "), std::string::npos) << "the window did not open";
    // The pattern stops before the folder, whose path may hold characters with a meaning in a
    // regular expression; the path is looked for as plain text below.
    const std::regex start("\\[info\\] Pelotrix [0-9.]+ started, renderer: [a-z0-9]+, data folder: ");
    EXPECT_TRUE(std::regex_search(text, start)) << text;
    EXPECT_NE(text.find(", data folder: " + m_dir.string() + "\n"), std::string::npos);
}

// Two games on one data folder would overwrite each other's progress: the second one stops.
TEST_F(GameBinaryTest, ASecondGameOnTheSameDataFolderStopsWithStatus1) {
    // The first game must keep running beside the test, which RunGame cannot do as it waits for
    // the end.
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    // The child becomes the game with no shell between, so `first` is the game's own process and
    // the later kill reaches it. If exec fails, _exit leaves without running the test program's
    // clean-up a second time.
    if (first == 0) {
        const std::string binary = PELOTRIX_BINARY_DIR "/app/pelotrix";
        ::freopen("/dev/null", "w", stderr);
        ::execl(binary.c_str(), binary.c_str(), "--headless", "--autoplay", "1000", "--data-dir", m_dir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The second game may start only once the lock is taken; otherwise either of the two could win
    // the folder.
    const bool held = WaitUntilLocked(m_dir / "pelotrix.lock");
    EXPECT_TRUE(held) << "the first game did not take the folder";
    // A plain `if` in place of an ASSERT, which would return here and leave the first game
    // running.
    if (held) {
        EXPECT_EQ(RunGame("--headless --frames 1"), 1);
        EXPECT_NE(Output().find("Pelotrix is already running with this data folder"), std::string::npos) << Output();
    }
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    // The system drops a flock when its owner dies, and waitpid has made sure that it is gone.
    EXPECT_EQ(RunGame("--headless --frames 1"), 0) << Output();  // a killed game leaves no lock behind
    EXPECT_NE(Log().find("started, renderer: none (headless), data folder: "), std::string::npos);
}

TEST_F(GameBinaryTest, AnUnwritableScreenshotFailsTheRun) {
    // Nothing creates the folder "missing", so the picture cannot be saved there.
    EXPECT_NE(RunGame("--frames 1 --screenshot '" + (m_dir / "missing" / "shot.png").string() + "'"), 0);
}

}  // namespace
