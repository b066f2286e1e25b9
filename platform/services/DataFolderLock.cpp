/*
 * Holds a folder by keeping a descriptor open on its lock file under an exclusive flock; m_fd is
 * -1 while nothing is held. Taking a folder first gives up the one held before. Failures other
 * than a lock held elsewhere still return true, but keep no descriptor and skip the clearing of
 * temporary files.
 */
#include "platform/services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/services/Files.h"

namespace Engine {

DataFolderLock::~DataFolderLock() { Release(); }

bool DataFolderLock::Take(const std::string& folder) {
    Release();
    const std::string path = folder + "/pelotrix.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("Cannot open the lock file " + path + ", playing without it: " + std::strerror(errno));
        return true;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (rc != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        ::close(fd);
        // EWOULDBLOCK is how a non-blocking flock reports that the lock is held through another
        // open of the file.
        if (error != EWOULDBLOCK) {
            Log::Warning("Cannot lock the data folder " + folder +
                         ", playing without the lock: " + std::strerror(error));
            return true;
        }
        Log::Error("Pelotrix is already running with this data folder: " + folder);
        return false;
    }
    m_fd = fd;
    // The folder is this process's alone now: a temporary file in it is an interrupted write's.
    Files::RemoveStaleTemporaries(folder);
    return true;
}

void DataFolderLock::Release() {
    if (m_fd < 0) return;
    ::close(m_fd);  // closing drops the lock
    m_fd = -1;
}

}  // namespace Engine
