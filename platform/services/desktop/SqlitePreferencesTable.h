#pragma once
#include <optional>

#include "platform/services/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

/// The one table of the preferences store, prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value),
/// and how a value of each kind is kept in it.
class SqlitePreferencesTable {
public:
    static const char* CreateSql();
    /// SQLITE_OK when `db` holds the table as CreateSql makes it, SQLITE_NOTADB when it holds another
    /// shape (other columns, a view, a STRICT table: another program's, and nothing written to it
    /// could be read back), or the error that kept it from looking.
    static int CheckShape(sqlite3* db);

    static const char* KindOf(const Preferences::Value& value);
    static void Bind(sqlite3_stmt* st, int index, const Preferences::Value& value);
    /// The value of column `column` as `kind`, or nothing when it cannot be read as one. A number of
    /// another SQLite type is taken when it converts exactly (an integer stored as 769.0).
    static std::optional<Preferences::Value> Read(const char* kind, sqlite3_stmt* st, int column);
};

}  // namespace Engine
