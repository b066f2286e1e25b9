/*
 * Keeps preferences in one SQLite table, read whole into m_values at construction and written back
 * as changes at each Commit. Opening sorts failures: a busy or otherwise unopenable store is left
 * alone and values live in memory, while a damaged one is moved aside and replaced. A null m_db
 * means memory only. Changes stay in m_dirty until a transaction has succeeded, so a failed Commit
 * loses none of them.
 */
#include "platform/services/SqlitePreferences.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/services/Files.h"

namespace Engine {
namespace {

int Run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// SQLite's extended result codes keep the primary code in the low byte: 517 & 0xff is 5,
// SQLITE_BUSY.
bool IsDamaged(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// These words are stored in the kind column and compared in ReadValue, so changing one would make
// existing rows unreadable.
const char* KindOf(const Preferences::Value& v) {
    if (std::holds_alternative<int>(v)) return "int";
    if (std::holds_alternative<float>(v)) return "float";
    return "string";
}

void BindValue(sqlite3_stmt* st, int index, const Preferences::Value& v) {
    if (const int* i = std::get_if<int>(&v)) sqlite3_bind_int(st, index, *i);
    else if (const float* f = std::get_if<float>(&v)) sqlite3_bind_double(st, index, *f);
    else sqlite3_bind_text(st, index, std::get<std::string>(v).c_str(), -1, SQLITE_TRANSIENT);
}

// The stored value of column `column` as `kind`, or nothing when it does not fit: a wrapped
// number or an empty text would pass for a real value.
std::optional<Preferences::Value> ReadValue(const std::string& kind, sqlite3_stmt* st, int column) {
    const int type = sqlite3_column_type(st, column);
    if (kind == "int" && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(st, column);
        // A stored 3000000000 exceeds the range of int and is refused rather than wrapped.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return int(v);
    }
    // Whole numbers are accepted for a float as well, since SQLite may hold the value as an
    // integer.
    if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        const double v = sqlite3_column_double(st, column);
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return std::nullopt;
        return float(v);
    }
    if (kind == "string" && type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        // The length comes from SQLite, asked after the text call so that it counts the bytes of
        // that same text.
        return std::string(text, std::size_t(sqlite3_column_bytes(st, column)));
    }
    return std::nullopt;
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path) : m_path(std::move(path)) {
    const int rc = OpenAndLoad();
    if (rc == SQLITE_OK) return;
    // SQLite usually hands out a connection even when opening fails, so it must be closed. This
    // also leaves m_db null, which Commit takes as memory only, and releases the file before
    // MoveAside.
    Close();
    if (IsBusy(rc)) {
        Log::Error("Preferences store is in use by another program, playing without saving and leaving it as it is: " +
                   m_path);
        return;
    }
    if (!IsDamaged(rc)) {
        Log::Error(std::string("Preferences store cannot be opened (") + sqlite3_errstr(rc) +
                   "), keeping values in memory: " + m_path);
        return;
    }
    Log::Error("Preferences store unreadable, starting a fresh one: " + m_path);
    MoveAside();
    // The second try starts from an empty path if the move worked; if the old file is still there,
    // the failure ends in memory-only mode.
    if (OpenAndLoad() == SQLITE_OK) return;
    Log::Error("Preferences store cannot be created, keeping values in memory: " + m_path);
    Close();
}

SqlitePreferences::~SqlitePreferences() {
    // The last chance for changes a busy store held back: worth a longer wait.
    if (m_db) sqlite3_busy_timeout(m_db, OpenWaitMs);
    Commit();
    // Without a connection Commit has emptied m_dirty, so this reports only changes that an open
    // store refused.
    if (m_db && !m_dirty.empty())
        Log::Error("Preferences store: " + std::to_string(m_dirty.size()) + " changes could not be saved: " + m_path);
    Close();
}

int SqlitePreferences::OpenAndLoad() {
    // Rows are gathered in a local map, so a load failing halfway leaves m_values untouched.
    std::map<std::string, Value> values;
    int rc = Open();
    if (rc == SQLITE_OK) rc = LoadAll(values);
    if (rc != SQLITE_OK) return rc;
    m_values = std::move(values);
    // Opening is over, so the wait for a lock switches to the one used by the commits at frame
    // ends.
    sqlite3_busy_timeout(m_db, CommitWaitMs);
    return SQLITE_OK;
}

int SqlitePreferences::Open() {
    int rc = sqlite3_open(m_path.c_str(), &m_db);
    if (rc != SQLITE_OK) return rc;
    sqlite3_busy_timeout(m_db, OpenWaitMs);
    // sqlite3_open may succeed on a file that is no database, because SQLite reads the file only
    // when first needed. Damage therefore tends to show in these statements, and their code is
    // passed up to the constructor.
    for (const char* sql : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=NORMAL;",
                            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"})
        if ((rc = Run(m_db, sql)) != SQLITE_OK) return rc;
    return SQLITE_OK;
}

int SqlitePreferences::LoadAll(std::map<std::string, Value>& into) const {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs;", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        // SQLite allows NULL in a TEXT primary key, and such a row has no name to be stored under.
        if (!key) continue;
        if (auto value = ReadValue(kind ? kind : "", st, 2)) into[key] = std::move(*value);
        else
            Log::Warning(std::string("Preferences store: the value under key ") + key + " does not fit its kind '" +
                         (kind ? kind : "") + "', reading the default");
    }
    sqlite3_finalize(st);
    // Leaving the loop with anything but SQLITE_DONE means the read broke off, so the rows
    // gathered so far are not reported as a full load.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqlitePreferences::Commit() {
    if (m_dirty.empty()) return;
    if (!m_db) {
        // Nothing can be written, so the marks are dropped to keep them from piling up; the values
        // themselves stay in m_values.
        m_dirty.clear();
        return;
    }
    const int rc = WriteChanges();
    if (rc == SQLITE_OK) {
        if (m_commitFailing) Log::Info("Preferences store: the pending changes are saved");
        m_commitFailing = false;
        m_dirty.clear();
        return;
    }
    // Keep the changes pending: the next frame tries again, without a word until it works.
    Run(m_db, "ROLLBACK;");
    // m_commitFailing limits the log to one message per run of failures, and the next success
    // clears it.
    if (m_commitFailing) return;
    m_commitFailing = true;
    if (IsBusy(rc)) Log::Warning("Preferences store is busy, keeping the changes until it is free: " + m_path);
    else Log::Error(std::string("Preferences store: commit failed, keeping the changes: ") + sqlite3_errstr(rc));
}

int SqlitePreferences::WriteChanges() {
    // IMMEDIATE takes the write lock at once, so another writer shows up here as busy, before any
    // change has been made.
    int rc = Run(m_db, "BEGIN IMMEDIATE;");
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if ((rc = sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?);", -1, &put,
                                 nullptr)) == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?;", -1, &del, nullptr);
    for (auto it = m_dirty.begin(); rc == SQLITE_OK && it != m_dirty.end(); ++it) {
        sqlite3_stmt* st = it->second ? put : del;
        // A statement that has been stepped must be reset before it accepts new bindings; both are
        // reused for every key.
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, it->first.c_str(), -1, SQLITE_TRANSIENT);
        if (it->second) {
            // at() finds the key because Put fills both maps together, and DeleteKey turns the
            // mark to false when it erases a value.
            const Value& v = m_values.at(it->first);
            sqlite3_bind_text(st, 2, KindOf(v), -1, SQLITE_STATIC);
            BindValue(st, 3, v);
        }
        if ((rc = sqlite3_step(st)) == SQLITE_DONE) rc = SQLITE_OK;
    }
    // Finalizing a null statement does nothing, so this also covers a failed prepare.
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    // On failure the transaction is left open here, and Commit rolls it back.
    return rc == SQLITE_OK ? Run(m_db, "COMMIT;") : rc;
}

void SqlitePreferences::Close() {
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

void SqlitePreferences::MoveAside() {
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec)) return;
    if (const auto aside = Files::MoveAside(m_path)) Log::Error("Preferences store moved aside as " + *aside);
    else Log::Error("Preferences store: cannot move aside " + m_path);
    // These side files belong to the old database and must not be paired with a fresh one created
    // at the same path.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(m_path + suffix, ec);
}

}  // namespace Engine
