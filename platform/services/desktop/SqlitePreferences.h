#pragma once
#include <map>
#include <string>

#include "platform/services/Preferences.h"

struct sqlite3;

namespace Engine {

/// Preferences in an SQLite file (WAL), table prefs (SqlitePreferencesTable). Each Commit is
/// one transaction, so a killed process loses at most the uncommitted frame and never corrupts
/// the file. Only a file SQLite finds no database or corrupt, or whose table is not ours, is moved
/// aside; one another program holds is left alone (values then stay in memory), and one that
/// cannot be written is read and never written.
class SqlitePreferences : public Preferences {
public:
    explicit SqlitePreferences(std::string path);
    ~SqlitePreferences() override;
    /// Waits at most CommitWaitMs for a busy store; the changes then stay pending for the next call.
    void Commit() override;
    bool IsOpen() const { return m_db != nullptr; }
    /// Loaded from a file or folder it cannot write: changes live in memory only.
    bool IsReadOnly() const { return m_readOnly; }

    /// How long opening (and the last commit, on closing) waits for another program's lock.
    static constexpr int OpenWaitMs = 1000;
    /// How long a frame's commit waits for it.
    static constexpr int CommitWaitMs = 4;
    /// The write-ahead log is copied into the store once it holds this many pages, and then cut
    /// back to WalKeptBytes: on a nearly full disk it must not take the room the commits need.
    static constexpr int WalCheckpointPages = 64;
    static constexpr int WalKeptBytes = 64 * 1024;

private:
    int OpenAndLoad();
    int OpenReadOnlyAndLoad();
    int Open(const std::string& name, int flags);
    int Load();
    int LoadAll(std::map<std::string, Value>& into, int& unreadable) const;
    void KeepCopyOfUnreadable(int unreadable);
    int WriteChanges();
    int WriteChangesMakingRoom();
    void ReportCommitFailure(int rc);
    void Close();
    void MoveAside();

    std::string m_path;
    sqlite3* m_db = nullptr;
    bool m_readOnly = false;
    bool m_commitFailing = false;
};

}  // namespace Engine
