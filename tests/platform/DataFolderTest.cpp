// What the game keeps in its data folder besides the stores: the log, the folder's lock and
// the atomic file writes.
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/DataFolderLock.h"
#include "platform/services/Files.h"
#include "support/EngineTest.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A missing file gives a text of its own, so it can't be confused with an empty one in a
// comparison.
std::string Read(const std::string& path) { return Files::ReadText(path).value_or("<missing>"); }

class LogFileTest : public EngineTest {
protected:
    void TearDown() override {
        Log::OpenFile("");
        EngineTest::TearDown();
    }
    std::string LogPath() const { return m_dataDir + "/pelotrix.log"; }
};

TEST_F(LogFileTest, EachLineStartsWithItsTimeAndLevelAndKeepsItsTextWhole) {
    Log::OpenFile(LogPath());
    Log::Info("Reminder due: Come back");
    Log::Warning("Preferences store is busy, keeping the changes until it is free: x");
    Log::Error("Pelotrix is already running with this data folder");
    const std::string time = "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z ";
    // The whole text has to match, not just a part of it, so an extra line, a missing line break
    // or a lost character fails the test. The time has exactly three digits of milliseconds and
    // ends in Z.
    const std::regex lines(time + "\\[info\\] Reminder due: Come back\n" + time +
                           "\\[warning\\] Preferences store is busy, keeping the changes until it is free: x\n" + time +
                           "\\[error\\] Pelotrix is already running with this data folder\n");
    const std::string text = Read(LogPath());
    EXPECT_TRUE(std::regex_match(text, lines)) << text.substr(0, 600);
    // The captured copy holds the bare message; time and level are added only for the file.
    EXPECT_EQ(Log::Captured().back().text, "Pelotrix is already running with this data folder");
}

TEST_F(LogFileTest, AFullFileBecomesThePreviousOneAndOnlyOneIsKept) {
    std::ofstream(LogPath() + ".1") << "the oldest session\n";
    // Leaves room for exactly 100 bytes. The first line takes 38 of them: 25 for the time and its
    // space, 7 for "[info] ", 6 for "short" and the line break. The second needs 133 and finds
    // only 62 left, so the file is moved aside before it is written.
    const std::string full(Log::MaxFileBytes - 100, 'x');
    // The unnamed stream closes at the end of the statement, so the full file is on disk before
    // the log opens it.
    std::ofstream(LogPath()) << full;
    Log::OpenFile(LogPath());
    Log::Info("short");  // still fits
    EXPECT_EQ(Read(LogPath() + ".1"), "the oldest session\n");
    Log::Info(std::string(100, 'y'));  // no longer fits
    const std::string previous = Read(LogPath() + ".1");
    // The previous file now holds the full text and the short line, so the oldest session that had
    // this name is gone.
    EXPECT_TRUE(previous.starts_with(full) && previous.ends_with("[info] short\n")) << previous.size() << " bytes";
    EXPECT_LE(previous.size(), Log::MaxFileBytes);
    EXPECT_TRUE(Read(LogPath()).ends_with("[info] " + std::string(100, 'y') + "\n"));
    // The new file starts with the line that did not fit and holds nothing else, 133 bytes in all.
    EXPECT_LT(Read(LogPath()).size(), 200u);
    EXPECT_FALSE(fs::exists(LogPath() + ".2"));
}

// Someone else's link in the log's place must not take the game's lines to the file it names.
TEST_F(LogFileTest, ALinkInPlaceOfTheFileIsNotFollowed) {
    const std::string target = m_dataDir + "/elsewhere.txt";
    std::ofstream(target) << "someone's file\n";
    fs::create_symlink(target, LogPath());
    Log::OpenFile(LogPath());
    Log::Info("Reminder due: Come back");
    EXPECT_EQ(Read(target), "someone's file\n");
    // Opening fails and is reported, instead of the link being replaced or written through.
    EXPECT_EQ(Logged("Cannot open log file: " + LogPath(), LogLevel::Error), 1);
}

using DataFolderLockTest = EngineTest;

TEST_F(DataFolderLockTest, OneHolderAtATime) {
    DataFolderLock first, second;
    ASSERT_TRUE(first.Take(m_dataDir));
    // The lock belongs to the object and not to the process: two of them in one process shut each
    // other out as well.
    EXPECT_FALSE(second.Take(m_dataDir));
    EXPECT_EQ(Logged("Pelotrix is already running with this data folder", LogLevel::Error), 1);
    first.Release();
    EXPECT_TRUE(second.Take(m_dataDir));
}

// Only the folder's holder may clear what interrupted writes left: a game still running there
// may be in the middle of one.
TEST_F(DataFolderLockTest, TheHolderRemovesTheTemporariesOfInterruptedWritesAndNothingElse) {
    // A temporary is known by a name followed by ".tmp-" and exactly six characters. The kept
    // names come close to that: three characters, seven characters, or six with no name in front.
    const std::vector<std::string> stale{"current_leaderboard.txt.tmp-a1B2c3", "notifications.json.tmp-XXXXXX"};
    const std::vector<std::string> kept{"current_leaderboard.txt", "prefs.sqlite", "notes.tmp-abc", ".tmp-abcdef",
                                        "photo.tmp-abcdefg"};
    DataFolderLock running, second;
    ASSERT_TRUE(running.Take(m_dataDir));
    // Written only after the first lock is taken, because taking it clears the folder and would
    // remove these files before the test begins.
    for (const auto& name : stale) std::ofstream(m_dataDir + "/" + name) << "half";
    for (const auto& name : kept) std::ofstream(m_dataDir + "/" + name) << "whole";
    // A refused attempt must not clear anything, so the check that the files are still there comes
    // right after it.
    EXPECT_FALSE(second.Take(m_dataDir));
    for (const auto& name : stale) EXPECT_TRUE(fs::exists(m_dataDir + "/" + name)) << name;
    running.Release();
    ASSERT_TRUE(second.Take(m_dataDir));
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(m_dataDir + "/" + name)) << name;
    for (const auto& name : kept) EXPECT_EQ(Read(m_dataDir + "/" + name), "whole") << name;
}

using AtomicWriteTest = EngineTest;

// Two writers of one file (two games on one folder once shared "<file>.tmp"): each write
// lands whole, none fails, and no temporary file is left.
TEST_F(AtomicWriteTest, TwoWritersOfOneFileNeverShareATemporaryFile) {
    const std::string path = m_dataDir + "/current_leaderboard.txt";
    const std::string a(4000, 'a'), b(4000, 'b');
    int failures = 0;
    // Failures are counted through a reference given by the caller, so each thread has its own
    // counter; they are added up only after the join, without a data race.
    auto writer = [&path](const std::string& text, int& failed) {
        for (int i = 0; i < 100; ++i) failed += !Files::WriteTextAtomic(path, text);
    };
    int failuresB = 0;
    // A thread copies its arguments, so the text and the counter are wrapped to reach the writer
    // as references. Both live until the join.
    std::thread other(writer, std::cref(b), std::ref(failuresB));
    writer(a, failures);
    other.join();
    EXPECT_EQ(failures + failuresB, 0);
    // Either writer may have been last. A mixture of both texts or a shorter one would mean that a
    // write became visible before it was complete.
    const std::string text = Read(path);
    EXPECT_TRUE(text == a || text == b);
    // Counts every regular file in the folder, so a temporary under any name would raise the
    // number above 1.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(m_dataDir)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

}  // namespace
