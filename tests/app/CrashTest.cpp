/*
 * Kills the real game with SIGKILL thirty times and checks what it left on disk. The runs share
 * one data folder, so each starts from what the killed one before it had stored. After each kill
 * the test opens the preferences itself and compares them with the values it read last time.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "platform/services/desktop/SqlitePreferences.h"

namespace {

namespace fs = std::filesystem;

pid_t StartGame(const std::string& dataDir, int seed) {
    const pid_t pid = ::fork();
    // In the child, execl returns only on failure; _exit then ends it without running the test
    // process's exit handlers or flushing its copied buffers.
    if (pid == 0) {
        const std::string binary = std::string(PELOTRIX_BINARY_DIR) + "/app/pelotrix";
        const std::string seedText = std::to_string(seed);
        ::freopen("/dev/null", "w", stderr);
        ::execl(binary.c_str(), binary.c_str(), "--headless", "--autoplay", "1000", "--seed", seedText.c_str(),
                "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// A whole league file: nine "country,name,score" lines, each ending in a line feed.
bool LeagueIsWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::regex line("[a-z_]+,[^\n]*,-?[0-9]+\n");
    int lines = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) ++lines;
    // Nine matches alone would also accept a cut-off tenth line or a stray extra one; the final
    // line feed and the exact count rule these out.
    return lines == 9 && !text.empty() && text.back() == '\n' && std::count(text.begin(), text.end(), '\n') == 9;
}

TEST(CrashTest, KilledAtRandomMomentsTheGameNeverLosesCommittedProgress) {
    const std::string dir = (fs::temp_directory_path() / ("pelotrix-crash-" + std::to_string(::getpid()))).string();
    fs::remove_all(dir);
    // The fixed seed repeats the same waits, though where a kill lands in the game still depends
    // on the machine's speed.
    std::mt19937 random(20261222);
    int bestScore = 0, xp = 0;
    // Moments up to 1.5 s: long enough for some runs to finish a round on a busy machine.
    for (int run = 0; run < 30; ++run) {
        const pid_t game = StartGame(dir, run);
        // Must stop here if fork failed: kill with -1 would signal every process the user may
        // signal.
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 1500)(random)));
        ::kill(game, SIGKILL);
        ::waitpid(game, nullptr, 0);

        Engine::SqlitePreferences store(dir + "/prefs.sqlite");
        ASSERT_TRUE(store.IsOpen()) << "run " << run;
        EXPECT_GE(store.GetInt("bestScore"), bestScore) << "run " << run;
        EXPECT_GE(store.GetInt("xp"), xp) << "run " << run;
        bestScore = store.GetInt("bestScore");
        xp = store.GetInt("xp");
        // An early kill can come before the league was first written, so a missing file is no
        // failure.
        if (fs::exists(dir + "/current_leaderboard.txt")) {
            EXPECT_TRUE(LeagueIsWhole(dir + "/current_leaderboard.txt")) << "run " << run;
        }
    }
    EXPECT_GT(xp, 0);  // the runs did play
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    fs::remove_all(dir);
}

}  // namespace
