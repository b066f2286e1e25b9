#pragma once
#include <string>

namespace Engine {

/// Keeps other game processes out of a data folder for as long as it lives: an advisory
/// lock (flock) on the folder's "pelotrix.lock", which the system drops when the process
/// ends, however it ends.
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock of `folder` without waiting; false when another process holds it or
    /// the lock file cannot be made (both logged).
    bool Take(const std::string& folder);
    void Release();

private:
    int m_fd = -1;
};

}  // namespace Engine
