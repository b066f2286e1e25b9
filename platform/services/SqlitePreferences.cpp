#include "platform/services/SqlitePreferences.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    Log::Error(std::string("Preferences store: ") + (error ? error : "unknown error"));
    sqlite3_free(error);
    return false;
}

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

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path) : m_path(std::move(path)) {
    if (Open() && LoadAll()) return;
    Log::Error("Preferences store unreadable, starting a fresh one: " + m_path);
    Close();
    MoveAside();
    m_values.clear();
    if (!Open() || !LoadAll()) {
        Log::Error("Preferences store cannot be created, keeping values in memory: " + m_path);
        Close();
    }
}

SqlitePreferences::~SqlitePreferences() {
    Commit();
    Close();
}

bool SqlitePreferences::Open() {
    if (sqlite3_open(m_path.c_str(), &m_db) != SQLITE_OK) return false;
    sqlite3_busy_timeout(m_db, 2000);
    return Exec(m_db, "PRAGMA journal_mode=WAL;") && Exec(m_db, "PRAGMA synchronous=NORMAL;") &&
           Exec(m_db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);");
}

bool SqlitePreferences::LoadAll() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs;", -1, &st, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (!key || !kindText) continue;
        const std::string kind = kindText;
        if (kind == "int") m_values[key] = sqlite3_column_int(st, 2);
        else if (kind == "float") m_values[key] = float(sqlite3_column_double(st, 2));
        else if (kind == "string") {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            m_values[key] = std::string(text ? text : "");
        } else {
            Log::Warning("Preferences store: unknown kind '" + kind + "' under key " + key);
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

void SqlitePreferences::Commit() {
    if (m_dirty.empty()) return;
    if (!m_db) {
        m_dirty.clear();
        return;
    }
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    bool ok = Exec(m_db, "BEGIN IMMEDIATE;") &&
              sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?);", -1,
                                 &put, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?;", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = m_dirty.begin(); ok && it != m_dirty.end(); ++it) {
        sqlite3_stmt* st = it->second ? put : del;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, it->first.c_str(), -1, SQLITE_TRANSIENT);
        if (it->second) {
            const Value& v = m_values.at(it->first);
            sqlite3_bind_text(st, 2, KindOf(v), -1, SQLITE_STATIC);
            BindValue(st, 3, v);
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok && Exec(m_db, "COMMIT;")) {
        m_dirty.clear();
        return;
    }
    // Keep the changes pending: the next frame tries again.
    Log::Error(std::string("Preferences store: commit failed: ") + sqlite3_errmsg(m_db));
    Exec(m_db, "ROLLBACK;");
}

void SqlitePreferences::Close() {
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

void SqlitePreferences::MoveAside() {
    namespace fs = std::filesystem;
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string aside = m_path + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    if (fs::exists(m_path, ec)) fs::rename(m_path, aside, ec);
    if (ec) Log::Error("Preferences store: cannot move aside " + m_path + ": " + ec.message());
    else Log::Error("Preferences store moved aside as " + aside);
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(m_path + suffix, ec);
}

}  // namespace Engine
