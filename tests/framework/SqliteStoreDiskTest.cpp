// The preferences store on a disk that is nearly full, full, or read-only: a small tmpfs of
// the test's own (skipped where the test may not mount one).
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/services/desktop/SqlitePreferences.h"
#include "support/EngineTest.h"
#include "support/ScratchFilesystem.h"

using namespace Engine;

namespace {

class SqliteStoreDiskTest : public EngineTest {
protected:
    // A disk with 1.5 MB free for the store.
    void SetUp() override {
        EngineTest::SetUp();
        m_disk = std::make_unique<ScratchFilesystem>(m_dataDir + "/disk", 1536 * 1024);
        if (!m_disk->Mounted()) GTEST_SKIP() << "no small disk to test on: " << m_disk->Why();
    }
    void TearDown() override {
        m_disk.reset();
        EngineTest::TearDown();
    }
    std::string Path() const { return m_disk->Folder() + "/prefs.sqlite"; }
    // What a frame of a round changes: the experience and a few statistics.
    static void PlayFrame(SqlitePreferences& store, int frame) {
        store.SetInt("xp", frame);
        store.SetInt("STAT_SCORE_SESSION", frame % 300);
        store.SetInt("STAT_TOUCH_COUNT_TOTAL", frame * 2);
        store.SetString("nextLifeRestoreTime", "12/25/2026 23:" + std::to_string(frame % 60));
        store.Commit();
    }

    std::unique_ptr<ScratchFilesystem> m_disk;
};

// A session of commits on a disk with 1.5 MB free: the write-ahead log once grew to 4 MB
// before it was copied into the store, so the disk filled and every later commit failed.
TEST_F(SqliteStoreDiskTest, ASessionOnANearlyFullDiskKeepsEveryCommit) {
    constexpr int frames = 3000;
    {
        SqlitePreferences store(Path());
        for (int frame = 1; frame <= frames; ++frame) PlayFrame(store, frame);
    }
    SqlitePreferences again(Path());
    EXPECT_EQ(again.GetInt("xp"), frames);
    EXPECT_EQ(again.GetInt("STAT_TOUCH_COUNT_TOTAL"), 2 * frames);
    EXPECT_EQ(Logged("Preferences store", LogLevel::Error), 0);
}

// With no byte free, the log still holds room the store can take back; a change that needs
// more waits, said once, and lands when room comes back.
TEST_F(SqliteStoreDiskTest, OnAFullDiskTheLogGivesBackItsRoomAndWhatStillDoesNotFitWaits) {
    {
        SqlitePreferences earlier(Path());
        PlayFrame(earlier, 1);
    }
    SqlitePreferences store(Path());
    for (int frame = 2; frame <= 10; ++frame) PlayFrame(store, frame);
    ASSERT_TRUE(m_disk->Fill());
    for (int frame = 11; frame <= 50; ++frame) PlayFrame(store, frame);
    EXPECT_EQ(Logged("Preferences store", LogLevel::Error), 0);

    const std::string big(256 * 1024, 'x');
    for (int frame = 51; frame <= 55; ++frame) {
        store.SetString("big", big);
        PlayFrame(store, frame);
    }
    EXPECT_EQ(Logged("the disk is full, keeping the changes until there is room", LogLevel::Error), 1);
    m_disk->Unfill();
    PlayFrame(store, 56);
    EXPECT_EQ(Logged("the pending changes are saved", LogLevel::Info), 1);
    SqlitePreferences again(Path());
    EXPECT_EQ(again.GetString("big"), big);
    EXPECT_EQ(again.GetInt("xp"), 56);
}

// A folder the game may not write, after a clean exit or after a crash that left the log of
// its last commits: progress is read, said once not to be saved, and play goes on in memory.
TEST_F(SqliteStoreDiskTest, AReadOnlyFolderLoadsTheProgressAndSaysOnceItCannotBeSaved) {
    for (const bool crashed : {false, true}) {
        SCOPED_TRACE(crashed ? "after a crash" : "after a clean exit");
        ASSERT_TRUE(m_disk->SetReadOnly(false));
        for (const char* file : {"", "-wal", "-shm"}) std::filesystem::remove(Path() + file);
        if (crashed) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                auto* store = new SqlitePreferences(Path());  // never closed: the log stays
                store->SetInt("xp", 769);
                store->SetString("selectedCountry", "kenya");
                store->Commit();
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(std::filesystem::exists(Path() + "-wal"));
        } else {
            {
                SqlitePreferences store(Path());
                store.SetInt("xp", 769);
                store.SetString("selectedCountry", "kenya");
            }
            // Read as the default; no copy is kept of a store nothing will write over.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
            EXPECT_EQ(
                sqlite3_exec(db, "INSERT INTO prefs VALUES('bestScore', 'int', 'lots');", nullptr, nullptr, nullptr),
                SQLITE_OK);
            sqlite3_close(db);
        }
        ASSERT_TRUE(m_disk->SetReadOnly(true));
        Log::ClearCaptured();
        {
            SqlitePreferences store(Path());
            EXPECT_TRUE(store.IsReadOnly());
            EXPECT_EQ(store.GetInt("xp"), 769);
            EXPECT_EQ(store.GetString("selectedCountry"), "kenya");
            EXPECT_EQ(store.GetInt("bestScore", -1), -1);
            for (int frame = 1; frame <= 3; ++frame) PlayFrame(store, 769 + frame);
            EXPECT_EQ(store.GetInt("xp"), 772);
        }
        EXPECT_EQ(Logged("progress is loaded but cannot be saved", LogLevel::Error), 1);
        EXPECT_EQ(Logged("Preferences store", LogLevel::Error), 1);
        for (const auto& file : std::filesystem::directory_iterator(m_disk->Folder()))
            EXPECT_EQ(file.path().string().find(".corrupt-"), std::string::npos) << file.path();
    }
}

}  // namespace
