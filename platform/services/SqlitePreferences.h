#pragma once
#include <string>

#include "platform/services/Preferences.h"

struct sqlite3;

namespace Engine {

/// Preferences in an SQLite file (WAL): table prefs(key TEXT PRIMARY KEY, kind TEXT, value).
/// Each Commit is one transaction, so a killed process loses at most the uncommitted
/// frame and never corrupts the file. A file that is no database is moved aside.
class SqlitePreferences : public Preferences {
public:
    explicit SqlitePreferences(std::string path);
    ~SqlitePreferences() override;
    void Commit() override;
    bool IsOpen() const { return m_db != nullptr; }

private:
    bool Open();
    bool LoadAll();
    void Close();
    void MoveAside();

    std::string m_path;
    sqlite3* m_db = nullptr;
};

}  // namespace Engine
