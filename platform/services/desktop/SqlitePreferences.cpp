/*
 * Keeps preferences in an SQLite file, with the values in memory and the changed keys in m_dirty.
 * The constructor opens and loads the store, and falls back to reading only, to a fresh file or to
 * memory alone, depending on the error. Commit writes the changed keys in one transaction and
 * clears m_dirty only when that succeeds or nothing can be saved, so a failed commit is tried
 * again by the next call. The destructor makes a last attempt before closing.
 */
#include "platform/services/desktop/SqlitePreferences.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/services/Files.h"
#include "platform/services/desktop/SqlitePreferencesTable.h"

namespace Engine {
namespace {

// Runs SQL whose rows do not matter and answers SQLite's result code.
int Run(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

// Extended codes keep the primary one in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff
// is 5, SQLITE_BUSY.
int Primary(int rc) { return rc & 0xff; }
// Of the failures, only these let the constructor move the file aside and start afresh.
bool IsDamaged(int rc) { return Primary(rc) == SQLITE_NOTADB || Primary(rc) == SQLITE_CORRUPT; }
bool IsBusy(int rc) { return Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED; }
bool IsFull(int rc) { return Primary(rc) == SQLITE_FULL; }
bool IsUnwritable(int rc) {
    return Primary(rc) == SQLITE_CANTOPEN || Primary(rc) == SQLITE_READONLY || Primary(rc) == SQLITE_PERM;
}

// A file name as an SQLite URI, which gives "?" and "#" a meaning of their own.
std::string Uri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        // "a#b" becomes "a%23b". The percent sign is escaped as well, or a name that really
        // contains "%23" would be decoded to another one.
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            uri += {'%', hex[(unsigned char)c >> 4], hex[c & 0xf]};
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

// VACUUM INTO copies the content as a reader sees it, including what still lies in the log, and
// refuses a target that already has content. The path is bound, so quotes in it need no escaping.
int CopyInto(sqlite3* db, const std::string& path) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?;", -1, &st, nullptr);
    if (rc == SQLITE_OK) sqlite3_bind_text(st, 1, path.c_str(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(st);
    return rc;
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path) : m_path(std::move(path)) {
    const int rc = OpenAndLoad();
    if (rc == SQLITE_OK) return;
    Close();
    // Tested first: a store in use is neither retried read-only nor moved aside.
    if (IsBusy(rc)) {
        Log::Error("Preferences store is in use by another program, playing without saving and leaving it as it is: " +
                   m_path);
        return;
    }
    if (IsUnwritable(rc) && OpenReadOnlyAndLoad() == SQLITE_OK) return;
    Close();
    if (!IsDamaged(rc)) {
        Log::Error(std::string("Preferences store cannot be opened (") + sqlite3_errstr(rc) +
                   "): progress cannot be saved, keeping values in memory: " + m_path);
        return;
    }
    Log::Error("Preferences store unreadable, starting a fresh one: " + m_path);
    MoveAside();
    // One more try on the now free name. After a second failure m_db stays null and the values
    // live in memory only.
    if (OpenAndLoad() == SQLITE_OK) return;
    Log::Error("Preferences store cannot be created, keeping values in memory: " + m_path);
    Close();
}

SqlitePreferences::~SqlitePreferences() {
    // The last chance for changes a busy store held back: worth a longer wait.
    if (m_db) sqlite3_busy_timeout(m_db, OpenWaitMs);
    Commit();
    // Commit also empties m_dirty when there is no store to write to, so what remains here are
    // changes a writable store did not take.
    if (m_db && !m_dirty.empty())
        Log::Error("Preferences store: " + std::to_string(m_dirty.size()) + " changes could not be saved: " + m_path);
    Close();
}

int SqlitePreferences::OpenAndLoad() {
    const std::string setup[] = {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=NORMAL;",
                                 "PRAGMA wal_autocheckpoint=" + std::to_string(WalCheckpointPages) + ";",
                                 "PRAGMA journal_size_limit=" + std::to_string(WalKeptBytes) + ";",
                                 SqlitePreferencesTable::CreateSql()};
    // The setup statements run in their order, and the first failure skips the rest; its code
    // tells the constructor which fallback to take.
    int rc = Open(m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    for (const std::string& sql : setup)
        if (rc == SQLITE_OK) rc = Run(m_db, sql);
    // SQLite opens a file it may not write read-only, without a word.
    if (rc == SQLITE_OK && sqlite3_db_readonly(m_db, "main") == 1) return SQLITE_READONLY;
    return rc == SQLITE_OK ? Load() : rc;
}

// A folder the game may not write holds no place for the log's index: then the file is read as
// it is, without the log of a crash that may lie beside it.
int SqlitePreferences::OpenReadOnlyAndLoad() {
    int rc = SQLITE_CANTOPEN;
    // Set before loading, because Load may reach KeepCopyOfUnreadable, which must not make a copy
    // of a read-only store.
    m_readOnly = true;
    // "mode=ro" still takes the log into account and so comes first; "immutable=1" reads the main
    // file alone.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        Close();
        rc = Open(Uri(m_path, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (rc == SQLITE_OK) rc = Load();
        if (rc == SQLITE_OK) break;
    }
    m_readOnly = rc == SQLITE_OK;
    if (rc != SQLITE_OK) return rc;
    Log::Error("Preferences store is read-only: progress is loaded but cannot be saved: " + m_path);
    return SQLITE_OK;
}

// SQLite usually sets m_db even when opening fails, so callers must call Close after an error as
// well.
int SqlitePreferences::Open(const std::string& name, int flags) {
    const int rc = sqlite3_open_v2(name.c_str(), &m_db, flags, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(m_db, OpenWaitMs);
    return rc;
}

int SqlitePreferences::Load() {
    // A foreign table answers SQLITE_NOTADB, which IsDamaged accepts: the constructor then moves
    // that file aside.
    if (const int rc = SqlitePreferencesTable::CheckShape(m_db); rc != SQLITE_OK) {
        if (rc == SQLITE_NOTADB)
            Log::Error("Preferences store: its table prefs is not the one the game makes: " + m_path);
        return rc;
    }
    // Filled apart from m_values, so a load that fails halfway leaves no partial set behind.
    std::map<std::string, Value> values;
    int unreadable = 0;
    if (const int rc = LoadAll(values, unreadable); rc != SQLITE_OK) return rc;
    m_values = std::move(values);
    // Opening is over; from now on a locked store may hold up a frame only briefly.
    sqlite3_busy_timeout(m_db, CommitWaitMs);
    if (unreadable > 0) KeepCopyOfUnreadable(unreadable);
    return SQLITE_OK;
}

int SqlitePreferences::LoadAll(std::map<std::string, Value>& into, int& unreadable) const {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs;", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        // SQLite allows NULL in a TEXT primary key. Such a row is skipped and not counted as
        // unreadable.
        if (!key) continue;
        if (auto value = SqlitePreferencesTable::Read(kind, st, 2)) {
            into[key] = std::move(*value);
            continue;
        }
        ++unreadable;
        Log::Warning(std::string("Preferences store: the value under key ") + key + " does not fit its kind '" +
                     (kind ? kind : "") + "', reading the default");
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The game writes its own value over one it could not read: the original stays in a copy.
void SqlitePreferences::KeepCopyOfUnreadable(int unreadable) {
    // Nothing will be overwritten in a read-only store, so no copy is needed.
    if (m_readOnly) return;
    const std::string copy = Files::AsideName(m_path);
    const int rc = CopyInto(m_db, copy);
    if (rc == SQLITE_OK)
        Log::Error("Preferences store: " + std::to_string(unreadable) +
                   " values cannot be read; the store is kept as " + copy);
    else
        Log::Error("Preferences store: " + std::to_string(unreadable) +
                   " values cannot be read and no copy can be kept (" + sqlite3_errmsg(m_db) + "): " + m_path);
}

void SqlitePreferences::Commit() {
    if (m_dirty.empty()) return;
    if (!m_db || m_readOnly) {
        // The values stay in m_values; only the marks go, which would otherwise pile up and be
        // reported as lost on closing.
        m_dirty.clear();
        return;
    }
    const int rc = WriteChangesMakingRoom();
    if (rc == SQLITE_OK) {
        if (m_commitFailing) Log::Info("Preferences store: the pending changes are saved");
        m_commitFailing = false;
        m_dirty.clear();
        return;
    }
    // Keep the changes pending: the next frame tries again, without a word until it works.
    Run(m_db, "ROLLBACK;");
    // Reported once per run of failures, or a store that stays busy would log on each call.
    if (!m_commitFailing) ReportCommitFailure(rc);
    m_commitFailing = true;
}

// On a full disk the log itself may hold the room: copied into the store and emptied, it gives
// it back for one more try.
int SqlitePreferences::WriteChangesMakingRoom() {
    const int rc = WriteChanges();
    if (!IsFull(rc)) return rc;
    // The checkpoint cannot run inside the open transaction. Rolling back loses nothing, since
    // m_dirty still holds the changes for the second attempt.
    Run(m_db, "ROLLBACK;");
    Run(m_db, "PRAGMA wal_checkpoint(TRUNCATE);");
    return WriteChanges();
}

void SqlitePreferences::ReportCommitFailure(int rc) {
    if (IsBusy(rc)) Log::Warning("Preferences store is busy, keeping the changes until it is free: " + m_path);
    else if (IsFull(rc))
        Log::Error("Preferences store: the disk is full, keeping the changes until there is room: " + m_path);
    else Log::Error(std::string("Preferences store: commit failed, keeping the changes: ") + sqlite3_errstr(rc));
}

int SqlitePreferences::WriteChanges() {
    // Takes the write lock at once, so a busy store usually shows here, before a row is written.
    // On later errors the transaction stays open and the caller must roll it back.
    int rc = Run(m_db, "BEGIN IMMEDIATE;");
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if ((rc = sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?);", -1, &put,
                                 nullptr)) == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?;", -1, &del, nullptr);
    for (auto it = m_dirty.begin(); rc == SQLITE_OK && it != m_dirty.end(); ++it) {
        // True in m_dirty means the key was set, false that it was removed.
        sqlite3_stmt* st = it->second ? put : del;
        // A statement that has been stepped must be reset before it takes new bindings.
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, it->first.c_str(), -1, SQLITE_TRANSIENT);
        if (it->second) {
            // A key marked as set must be in m_values; at() throws when it is not.
            const Value& v = m_values.at(it->first);
            // SQLITE_STATIC makes no copy, so the text from KindOf must last until the step below.
            sqlite3_bind_text(st, 2, SqlitePreferencesTable::KindOf(v), -1, SQLITE_STATIC);
            SqlitePreferencesTable::Bind(st, 3, v);
        }
        if ((rc = sqlite3_step(st)) == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    return rc == SQLITE_OK ? Run(m_db, "COMMIT;") : rc;
}

// May be called repeatedly. sqlite3_close refuses while statements are open, which is why the
// methods above finalize theirs.
void SqlitePreferences::Close() {
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

void SqlitePreferences::MoveAside() {
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec)) return;
    if (const auto aside = Files::MoveAside(m_path)) Log::Error("Preferences store moved aside as " + *aside);
    else Log::Error("Preferences store: cannot move aside " + m_path);
    // A fresh store under the same name must not find the old one's log and index beside it.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(m_path + suffix, ec);
}

}  // namespace Engine
