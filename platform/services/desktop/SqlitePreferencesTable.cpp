/*
 * Turns preference values into rows of the prefs table and back, and decides whether a table found
 * in a database may be used. A value is written as two columns, its kind from KindOf and its
 * content through Bind, and Read checks the stored type against that kind. CheckShape compares
 * SQLite's own description of the table with a fixed column list, which has to change together
 * with CreateSql. No state is kept between calls.
 */
#include "platform/services/desktop/SqlitePreferencesTable.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {
namespace {

using Column = std::tuple<std::string, std::string, int>;  // name, declared type, part of the key

std::string Text(sqlite3_stmt* st, int column) {
    // The text is fetched before its length, so that sqlite3_column_bytes measures this same UTF-8
    // form. A NULL column becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(st, column))) : std::string();
}

// The kind of object prefs is ("table", "view", or empty when there is none), with "strict" added
// to a STRICT table; its columns in `columns`.
int Describe(sqlite3* db, std::string& kind, std::vector<Column>& columns) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(
        db,
        "SELECT type || iif(strict, ' strict', '') FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs';",
        -1, &st, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) kind = Text(st, 0);
    sqlite3_finalize(st);
    // SQLITE_DONE means no row, hence no prefs object: kind stays empty, which is not an error
    // here.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
    rc =
        sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid;", -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        columns.emplace_back(Text(st, 0), Text(st, 1), sqlite3_column_int(st, 2));
        // Lets the loop step again; it ends on SQLITE_DONE or on an error.
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::optional<Preferences::Value> ReadInt(sqlite3_stmt* st, int column, int type) {
    std::optional<int> v;
    if (type == SQLITE_INTEGER) v = Preferences::ExactInt(sqlite3_column_int64(st, column));
    else if (type == SQLITE_FLOAT) v = Preferences::ExactInt(sqlite3_column_double(st, column));
    if (!v) return std::nullopt;
    return *v;
}

std::optional<Preferences::Value> ReadFloat(sqlite3_stmt* st, int column, int type) {
    if (type == SQLITE_INTEGER) {
        // A whole number must fit a float exactly: 16777216 does, 16777217 does not.
        const std::optional<float> v = Preferences::ExactFloat(sqlite3_column_int64(st, column));
        if (!v) return std::nullopt;
        return *v;
    }
    if (type != SQLITE_FLOAT) return std::nullopt;
    const double v = sqlite3_column_double(st, column);
    // Fractions may be rounded, so 0.1 becomes the nearest float, but 1e39 is refused: converting
    // a double beyond the float range is undefined.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return std::nullopt;
    return float(v);
}

}  // namespace

const char* SqlitePreferencesTable::CreateSql() {
    return "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);";
}

int SqlitePreferencesTable::CheckShape(sqlite3* db) {
    // The number is the column's place in the primary key, from 1, or 0 for none. With no declared
    // type, value keeps the storage type it was bound with.
    static const std::vector<Column> ours{{"key", "TEXT", 1}, {"kind", "TEXT", 0}, {"value", "", 0}};
    std::string kind;
    std::vector<Column> columns;
    if (const int rc = Describe(db, kind, columns); rc != SQLITE_OK) return rc;
    return kind == "table" && columns == ours ? SQLITE_OK : SQLITE_NOTADB;
}

const char* SqlitePreferencesTable::KindOf(const Preferences::Value& value) {
    if (std::holds_alternative<int>(value)) return "int";
    if (std::holds_alternative<float>(value)) return "float";
    return "string";
}

// SQLITE_TRANSIENT makes SQLite copy the text at once, so value need not outlive the call.
void SqlitePreferencesTable::Bind(sqlite3_stmt* st, int index, const Preferences::Value& value) {
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(st, index, *i);
    else if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(st, index, *f);
    else sqlite3_bind_text(st, index, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
}

// A wrapped or rounded number, or an empty text, would pass for a real value: those are refused.
std::optional<Preferences::Value> SqlitePreferencesTable::Read(const char* kind, sqlite3_stmt* st, int column) {
    const std::string_view k = kind ? kind : "";
    // Asked before the column is read, because a type conversion would leave its answer undefined.
    const int type = sqlite3_column_type(st, column);
    if (k == "int") return ReadInt(st, column, type);
    if (k == "float") return ReadFloat(st, column, type);
    if (k == "string" && type == SQLITE_TEXT) return Text(st, column);
    return std::nullopt;
}

}  // namespace Engine
