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

    /// Takes the lock of `folder` without waiting; false (logged) only when another process
    /// holds it. Once taken, the temporary files interrupted writes left there are removed. A folder where no lock file
    /// can be made, e.g. a read-only one, is played without the lock, with a warning: nothing can be saved there to
    /// lose.
    bool Take(const std::string& folder);
    void Release();

private:
    int m_fd = -1;
};

}  // namespace Engine
