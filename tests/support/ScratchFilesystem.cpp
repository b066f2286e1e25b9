/*
 * Mounts a size-limited tmpfs that tests can fill, make read-only and detach. The constructor
 * first moves the process into a private mount namespace, then mounts; if either step fails, the
 * reason is kept and the object stays unmounted.
 */
#include "support/ScratchFilesystem.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Once per process: mounts made afterwards are this process's alone.
bool OwnMountNamespace(std::string& why) {
    // A static initialiser runs once, so later objects reuse the first outcome, failure included.
    static const std::string problem = [] {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        // A new namespace can inherit shared propagation; without this recursive change to
        // private, later mounts could show up outside the process.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("private mounts: ") + std::strerror(errno);
        return std::string();
    }();
    why = problem;
    return problem.empty();
}

std::string FillerPath(const std::string& folder) { return folder + "/.filler"; }

}  // namespace

ScratchFilesystem::ScratchFilesystem(std::string folder, std::size_t bytes) : m_folder(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    if (!OwnMountNamespace(m_why)) return;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        m_why = std::string("mount tmpfs: ") + std::strerror(errno);
        return;
    }
    m_mounted = true;
}

bool ScratchFilesystem::Fill() {
    const int fd = ::open(FillerPath(m_folder).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::vector<char> block(4096, 'f');
    // Short writes keep the loop going; it ends at the first error, and only ENOSPC counts as
    // full.
    while (::write(fd, block.data(), block.size()) > 0) {}
    // Read before close, which may overwrite errno.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

void ScratchFilesystem::Unfill() { ::unlink(FillerPath(m_folder).c_str()); }

bool ScratchFilesystem::SetReadOnly(bool readOnly) {
    // A remount replaces the old flags, so nosuid and nodev are repeated to keep them.
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    return ::mount(nullptr, m_folder.c_str(), nullptr, flags, nullptr) == 0;
}

void ScratchFilesystem::Unmount() {
    // MNT_DETACH succeeds even while files there are open.
    if (m_mounted) ::umount2(m_folder.c_str(), MNT_DETACH);
    m_mounted = false;
}
