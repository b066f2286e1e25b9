/*
 * Checks that saved values come back as they were, first through the typed persistent members and
 * then in the SQLite store itself. The member tests go through the shared Preferences store, while
 * the SQLite tests open a real file in the test's data folder. To bring that file into awkward
 * states they use a second raw connection, a thread, or a child process that gets killed. Most of
 * them write, let the store close and open it again, because a value read from the same object may
 * come from memory. Files put aside are recognised by their name prefix.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "framework/PersistentDateTime.h"
#include "framework/PersistentMember.h"
#include "platform/engine/Time.h"
#include "platform/services/desktop/SqlitePreferences.h"
#include "support/EngineTest.h"

using namespace Engine;
using namespace Zarvo;
using namespace std::chrono;

namespace {

using PersistentTest = EngineTest;
Preferences& Store() { return Preferences::Store(); }

TEST_F(PersistentTest, AbsentKeyReadsTheDefaultAndWritesNothing) {
    PersistentInt lives("lives", 3);
    EXPECT_EQ(lives.Get(), 3);
    // Reading must not save the default, or a later change of the default would never reach this
    // key.
    EXPECT_FALSE(Store().HasKey("lives"));
    PersistentString country("selectedCountry", "");
    EXPECT_EQ(country.Get(), "");
}

TEST_F(PersistentTest, BooleansAreStoredAsOneAndZero) {
    struct Case {
        int stored;
        bool read;
    };
    // The 2 shows that being nonzero is not enough: only 1 reads as true.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        Store().SetInt("flag", c.stored);
        // A new member for each value, since a member keeps what it read first.
        EXPECT_EQ(PersistentBool("flag", false).Get(), c.read) << c.stored;
    }
    PersistentBool flag("flag", true);
    flag.Set(false);
    // -1 is neither of the stored forms, so a key that was never written cannot pass as false.
    EXPECT_EQ(Store().GetInt("flag", -1), 0);
    flag.Set(true);
    EXPECT_EQ(Store().GetInt("flag", -1), 1);
}

TEST_F(PersistentTest, CachesAfterTheFirstReadButSetBeforeReadIsSeen) {
    PersistentInt xp("xp", 0);
    xp.Set(7);
    EXPECT_EQ(xp.Get(), 7);
    Store().SetInt("xp", 99);  // changed behind its back
    // Set alone fills the cache, so the 99 written straight to the store is not seen by this
    // member.
    EXPECT_EQ(xp.Get(), 7);
}

TEST_F(PersistentTest, WrongKindReadsTheDefaultWithAWarning) {
    Store().SetString("lives", "three");
    EXPECT_EQ(PersistentInt("lives", 3).Get(), 3);
    EXPECT_EQ(Logged("another kind under key lives", LogLevel::Warning), 1);
}

TEST_F(PersistentTest, DateTimeRoundTripsToWholeSecondsAndDefaultsToConstruction) {
    // The 750 milliseconds show that fractions are cut off, not rounded: 21:56:08.750 must come
    // back as 21:56:08.
    const auto t0 = sys_days{2026y / 12 / 22} + hours{21} + minutes{56} + seconds{8} + milliseconds{750};
    Clock::SetFixed(t0);
    PersistentDateTime absent("nextLifeRestoreTime");
    // Time moves on before the first read, so the default must have been taken at construction,
    // not in Get.
    Clock::Advance(hours{5});
    EXPECT_EQ(absent.Get(), time_point_cast<seconds>(t0));
    absent.Set(t0 + hours{1});
    EXPECT_EQ(Store().GetString("nextLifeRestoreTime"), "2026-12-22 22:56:08");
    EXPECT_EQ(absent.Get(), time_point_cast<seconds>(t0 + hours{1}));
}

TEST_F(PersistentTest, UnreadableDateTimeIsTreatedAsAbsent) {
    Clock::SetFixed(sys_days{2026y / 1 / 2});
    // In order: another layout, month 13, empty text, hour 24, and a sign where a year digit
    // belongs. A lenient number parser would take +026 for the year 26.
    for (const char* bad :
         {"22/12/2026 10:00:00 PM", "2026-13-01 00:00:00", "", "2026-12-22 24:00:00", "+026-12-22 10:00:00"}) {
        Store().SetString("when", bad);
        PersistentDateTime when("when");
        // The clock is fixed, so the current time equals the time of construction, which is the
        // default for an absent key.
        EXPECT_EQ(when.Get(), Clock::UtcNow()) << bad;
    }
    // One warning for each of the five texts, the empty one included.
    EXPECT_EQ(Logged("Stored date-time cannot be read", LogLevel::Warning), 5);
}

// A second connection to the store, as another program would hold it.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& path) { sqlite3_open(path.c_str(), &m_db); }
    // Closing also rolls back an open transaction and gives up its locks, which is how the tests
    // below set the store free.
    ~OtherProgram() { sqlite3_close(m_db); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    void Run(const std::string& sql) {
        // ASSERT_EQ needs a function that returns void, and a failure leaves just this function,
        // not the calling test.
        ASSERT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    /// The first column of the first row, or "<none>".
    std::string Text(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string text = "<none>";
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The text was copied above because SQLite's pointer ends with the statement. Finalizing a
        // null statement does nothing.
        sqlite3_finalize(st);
        return text;
    }

private:
    sqlite3* m_db = nullptr;
};

class SqliteStoreTest : public EngineTest {
protected:
    std::string Path() const { return m_dataDir + "/prefs.sqlite"; }
    // Lists the files the store has put aside; rfind with position 0 is a test for the prefix.
    std::vector<std::string> Asides() const {
        std::vector<std::string> asides;
        for (const auto& e : std::filesystem::directory_iterator(m_dataDir))
            if (e.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) asides.push_back(e.path());
        return asides;
    }
    // The store is closed on return, so another connection can then change the file without
    // competing for it.
    void StoreXp(int xp) {
        SqlitePreferences store(Path());
        store.SetInt("xp", xp);
        store.Commit();
    }
};

// Rows as an older build, another tool or a hand edit may leave them: a number of another
// SQLite type reads as its kind when it converts exactly; any other value that does not fit
// reads as the default, with a warning, never as a wrapped or made-up value.
TEST_F(SqliteStoreTest, AStoredValueReadsAsItsKindOnlyWhenItConvertsExactly) {
    struct Case {
        const char* kind;
        const char* value;                       // SQL literal
        std::optional<Preferences::Value> read;  // nothing: the default
    };
    // The int cases step over both ends of the range by one and also sit exactly on them. 769.0 is
    // whole and converts, 2.5 is not. 16777217 is 2^24 + 1, the first whole number a float cannot
    // hold, while 16777216 fits. The lowest int is written as -2147483647 - 1 because 2147483648
    // is not an int literal. The last case has a sound value but a kind the store does not know.
    const std::vector<Case> cases{
        {"int", "'12'", {}},
        {"int", "NULL", {}},
        {"int", "x'0c00'", {}},
        {"int", "99999999999", {}},
        {"int", "2147483648", {}},
        {"int", "-2147483649", {}},
        {"int", "2.5", {}},
        {"int", "2147483648.0", {}},
        {"int", "9e999", {}},
        {"int", "769.0", 769},
        {"int", "-2147483648.0", -2147483647 - 1},
        {"int", "2147483647", 2147483647},
        {"int", "-2147483648", -2147483647 - 1},
        {"float", "'1.5'", {}},
        {"float", "NULL", {}},
        {"float", "1e300", {}},
        {"float", "16777217", {}},
        {"float", "16777216", 16777216.0f},
        {"float", "3", 3.0f},
        {"float", "-0.25", -0.25f},
        {"string", "NULL", {}},
        {"string", "5", {}},
        {"string", "x'41'", {}},
        {"string", "''", std::string()},
        {"string", "'Sénégal'", std::string("Sénégal")},
        {"bool", "1", {}},
    };
    StoreXp(1);  // makes the table
    {
        // The inner block closes this connection before the store opens the file.
        OtherProgram tool(Path());
        for (std::size_t i = 0; i < cases.size(); ++i)
            tool.Run("INSERT INTO prefs(key, kind, value) VALUES('k" + std::to_string(i) + "', '" + cases[i].kind +
                     "', " + cases[i].value + ");");
    }
    SqlitePreferences store(Path());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.kind) + " " + c.value);
        const std::string key = "k" + std::to_string(i);
        // Checked before any getter is called, so the warning must come from opening the store.
        // The words after the key keep k1 from also matching k10.
        EXPECT_EQ(Logged("the value under key " + key + " does not fit its kind", LogLevel::Warning), c.read ? 0 : 1);
        // A value that does not fit must be absent for every getter, not just for the one of its
        // kind.
        if (!c.read) {
            EXPECT_EQ(store.GetInt(key, 7), 7);
            EXPECT_EQ(store.GetFloat(key, 7), 7);
            EXPECT_EQ(store.GetString(key, "d"), "d");
        } else if (const int* n = std::get_if<int>(&*c.read)) {
            EXPECT_EQ(store.GetInt(key, 7), *n);
        } else if (const float* f = std::get_if<float>(&*c.read)) {
            EXPECT_EQ(store.GetFloat(key, 7), *f);
        } else {
            EXPECT_EQ(store.GetString(key, "d"), std::get<std::string>(*c.read));
        }
    }
    // The unreadable rows must not harm a good one beside them.
    EXPECT_EQ(store.GetInt("xp"), 1);
}

// The game writes its own value over one it could not read; the value it could not read
// must still be somewhere for a look later.
TEST_F(SqliteStoreTest, AValueThatCannotBeReadIsKeptInACopyBeforeItIsWrittenOver) {
    StoreXp(1);
    // The temporary connection closes at the end of the statement, so the store below finds the
    // file free.
    OtherProgram(Path()).Run("UPDATE prefs SET value = 'seven hundred' WHERE key = 'xp';");
    {
        SqlitePreferences store(Path());
        // The unreadable text counts as absent, so the plain default 0 comes back.
        EXPECT_EQ(store.GetInt("xp"), 0);
        store.SetInt("xp", 262);
        store.Commit();
    }
    EXPECT_EQ(SqlitePreferences(Path()).GetInt("xp"), 262);
    // The file has been opened twice by now, but the second time its value was readable, so there
    // is still just one copy.
    ASSERT_EQ(Asides().size(), 1u);
    OtherProgram copy(Asides()[0]);
    // The copy must hold the old text and not the 262 that replaced it in the store.
    EXPECT_EQ(copy.Text("SELECT value FROM prefs WHERE key = 'xp';"), "seven hundred");
    EXPECT_EQ(Logged("values cannot be read; the store is kept as " + Asides()[0], LogLevel::Error), 1);
}

TEST_F(SqliteStoreTest, AStoreOfReadableValuesIsNotCopied) {
    StoreXp(1);
    // 769.0 has another SQLite type but converts exactly, so there is nothing to rescue.
    OtherProgram(Path()).Run("UPDATE prefs SET value = 769.0 WHERE key = 'xp';");
    EXPECT_EQ(SqlitePreferences(Path()).GetInt("xp"), 769);
    EXPECT_TRUE(Asides().empty());
}

// A table of another shape takes no write the game could read back: the file goes aside, whole,
// and a fresh store keeps the progress.
TEST_F(SqliteStoreTest, AStoreOfAnotherShapeIsMovedAsideAndAFreshOneKeepsTheProgress) {
    // The first lacks the kind column, the second is a view and not a table, and the third has a
    // strict integer column that would refuse a text value.
    const std::vector<std::string> schemas{
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);",
        "CREATE TABLE t(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value); CREATE VIEW prefs AS SELECT * FROM t;",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value INTEGER) STRICT;",
    };
    for (const std::string& schema : schemas) {
        SCOPED_TRACE(schema);
        // Starts each schema with an empty folder, so the count of files put aside concerns this
        // schema alone.
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        // The marker table identifies this file: finding it in the one put aside shows that the
        // whole file was moved, not just its prefs.
        OtherProgram(Path()).Run(schema + " CREATE TABLE marker(x);");
        {
            SqlitePreferences store(Path());
            store.SetInt("xp", 262);
            store.SetString("selectedCountry", "kenya");
            store.Commit();
        }
        SqlitePreferences again(Path());
        EXPECT_EQ(again.GetInt("xp"), 262);
        EXPECT_EQ(again.GetString("selectedCountry"), "kenya");
        ASSERT_EQ(Asides().size(), 1u);
        EXPECT_EQ(OtherProgram(Asides()[0]).Text("SELECT count(*) FROM marker;"), "0");
    }
    // The log is not cleared between schemas. One error each also means that reopening the fresh
    // store adds none.
    EXPECT_EQ(Logged("its table prefs is not the one the game makes", LogLevel::Error), int(schemas.size()));
}

TEST_F(SqliteStoreTest, AStoreAnotherProgramHoldsAtStartIsLeftAloneAndNothingIsWrittenOverIt) {
    StoreXp(357);
    {
        OtherProgram holder(Path());
        // The exclusive transaction keeps other connections from reading as well as from writing.
        holder.Run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
        SqlitePreferences store(Path());
        EXPECT_FALSE(store.IsOpen());
        EXPECT_EQ(Logged("Preferences store is in use by another program", LogLevel::Error), 1);
        store.SetInt("xp", 135);  // the game plays on, in memory
        store.Commit();
        // Commit could not reach the file, yet the value must still be there for the running game.
        EXPECT_EQ(store.GetInt("xp"), 135);
    }
    // The store was destroyed before the holder, being declared after it, so it closed while the
    // file was still locked. The file must be neither put aside nor changed: it still has 357, not
    // 135.
    EXPECT_TRUE(Asides().empty());
    EXPECT_EQ(SqlitePreferences(Path()).GetInt("xp"), 357);
}

TEST_F(SqliteStoreTest, AStoreHeldBrieflyAtStartIsWaitedFor) {
    StoreXp(357);
    auto holder = std::make_unique<OtherProgram>(Path());
    holder->Run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
    std::thread release([&holder] {
        // The lock goes after a fifth of the time the store is willing to wait, so the constructor
        // below starts out blocked and should still succeed.
        std::this_thread::sleep_for(milliseconds(SqlitePreferences::OpenWaitMs / 5));
        holder.reset();
    });
    SqlitePreferences store(Path());
    // The thread uses `holder` by reference, so it must have ended before that variable goes out
    // of scope.
    release.join();
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetInt("xp"), 357);
    EXPECT_EQ(Logged("Preferences store", LogLevel::Error), 0);
}

TEST_F(SqliteStoreTest, CommitsToABusyStoreStayPendingWithoutHoldingTheFrameAndLandOnceItIsFree) {
    // Opened before the lock is taken, so this is about commits and not about the wait at start.
    SqlitePreferences store(Path());
    auto holder = std::make_unique<OtherProgram>(Path());
    // Takes the write lock at once, without waiting for a first write.
    holder->Run("BEGIN IMMEDIATE;");
    const auto start = steady_clock::now();
    for (int frame = 1; frame <= 5; ++frame) {
        store.SetInt("xp", frame);
        store.Commit();
    }
    // Each commit waits a few milliseconds, not the seconds a start may wait.
    EXPECT_LT(steady_clock::now() - start, milliseconds(SqlitePreferences::OpenWaitMs));
    // Five commits failed, but the warning comes once and not for each frame.
    EXPECT_EQ(Logged("Preferences store is busy", LogLevel::Warning), 1);
    EXPECT_EQ(Logged("Preferences store", LogLevel::Error), 0);
    holder.reset();
    // One further commit must save both this new key and the value still pending from the loop,
    // where the last xp was 5.
    store.SetString("selectedCountry", "kenya");
    store.Commit();
    EXPECT_EQ(Logged("the pending changes are saved", LogLevel::Info), 1);
    SqlitePreferences again(Path());
    EXPECT_EQ(again.GetInt("xp"), 5);
    EXPECT_EQ(again.GetString("selectedCountry"), "kenya");
}

TEST_F(SqliteStoreTest, CommittedValuesOfEveryKindSurviveReopening) {
    {
        SqlitePreferences store(Path());
        store.SetInt("i", -5);
        store.SetFloat("f", 2.5f);
        // The apostrophe would break SQL pasted together from text, and the ô checks that bytes
        // outside ASCII come back unchanged.
        store.SetString("s", "Côte d'Ivoire");
        store.Commit();
    }
    SqlitePreferences again(Path());
    EXPECT_EQ(again.GetInt("i"), -5);
    EXPECT_FLOAT_EQ(again.GetFloat("f"), 2.5f);
    EXPECT_EQ(again.GetString("s"), "Côte d'Ivoire");
}

TEST_F(SqliteStoreTest, AFileThatIsNoDatabaseIsMovedAsideAndAFreshStoreStarts) {
    std::ofstream(Path()) << "this is not a database, just some text that is long enough";
    SqlitePreferences store(Path());
    // The damaged file must not stop the game from saving: a usable store is open straight away.
    EXPECT_TRUE(store.IsOpen());
    store.SetInt("bestScore", 12);
    store.Commit();
    EXPECT_EQ(Asides().size(), 1u);
    EXPECT_GE(Logged("Preferences store", LogLevel::Error), 1);
    EXPECT_EQ(SqlitePreferences(Path()).GetInt("bestScore"), 12);
}

TEST_F(SqliteStoreTest, AKilledWriterLeavesEveryCommittedValue) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The child opens its own connection after the fork, because an SQLite connection must not
        // be carried across one.
        SqlitePreferences store(Path());
        for (int i = 1;; ++i) {
            store.SetInt("counter", i);
            // The length runs through 0 to 96, so the row keeps changing size between commits.
            store.SetString("text", std::string(size_t(i % 97), 'x'));
            store.Commit();
            // The number is sent only after Commit has returned, so whatever the parent reads was
            // already committed. _exit leaves the child without running the test program's own
            // exit handlers.
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(pipeFds[1]);
    int acknowledged = 0;
    // The parent has closed its copy of the write end, so if the child dies early the read returns
    // 0 and fails the test instead of waiting forever. The numbers start at 1, so after 300 reads
    // `acknowledged` is 300.
    for (int n = 0; n < 300; ++n)
        ASSERT_EQ(::read(pipeFds[0], &acknowledged, sizeof acknowledged), ssize_t(sizeof acknowledged));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipeFds[0]);
    SqlitePreferences store(Path());
    EXPECT_TRUE(store.IsOpen());
    // At least, not exactly: the child may have committed more between the last read and the kill,
    // so a counter of 305 after 300 acknowledged is fine, but 299 would be a lost commit.
    EXPECT_GE(store.GetInt("counter"), acknowledged);
    EXPECT_EQ(Logged("Preferences store", LogLevel::Error), 0);
}

}  // namespace
