#pragma once
#include <map>
#include <string>

#include "platform/services/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

/// Preferences in an SQLite file (WAL): table prefs(key TEXT PRIMARY KEY, kind TEXT, value).
/// Each Commit is one transaction, so a killed process loses at most the uncommitted
/// frame and never corrupts the file. Only a file SQLite finds no database or corrupt is
/// moved aside; one another program holds is left alone (values then stay in memory).
class SqlitePreferences : public Preferences {
public:
    explicit SqlitePreferences(std::string path);
    ~SqlitePreferences() override;
    /// Waits at most CommitWaitMs for a busy store; the changes then stay pending for the next call.
    void Commit() override;
    bool IsOpen() const { return m_db != nullptr; }

    /// How long opening (and the last commit, on closing) waits for another program's lock.
    static constexpr int OpenWaitMs = 1000;
    /// How long a frame's commit waits for it.
    static constexpr int CommitWaitMs = 4;

private:
    int OpenAndLoad();
    int Open();
    int LoadAll(std::map<std::string, Value>& into) const;
    int WriteChanges();
    void Close();
    void MoveAside();

    std::string m_path;
    sqlite3* m_db = nullptr;
    bool m_commitFailing = false;
};

}  // namespace Engine
