/*
 * Sends one state text as a datagram to the Unix socket named in the environment. Without a usable
 * name it returns quietly; later failures are logged as warnings and never reach the caller.
 */
#include "server/SystemdNotify.h"

#include "server/Log.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace PelotrixRanking {

// The datagram protocol of sd_notify(3), written here so the server needs no libsystemd.
void NotifySystemd(std::string_view state) {
    const char* path = std::getenv("NOTIFY_SOCKET");
    if (!path || (path[0] != '/' && path[0] != '@')) {
        return;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::size_t length = std::strlen(path);
    // Refusing an equal length too leaves at least one zero byte after the name.
    if (length >= sizeof address.sun_path) {
        return Log::Warn("NOTIFY_SOCKET is too long, systemd is not told the state");
    }
    std::memcpy(address.sun_path, path, length);
    if (path[0] == '@') {
        address.sun_path[0] = '\0';  // abstract namespace
    }
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return Log::Warn("cannot tell systemd the state");
    }
    // The exact length matters for abstract names, where trailing zero bytes would count as part
    // of the name: "@foo" is sent as four bytes, a NUL and "foo".
    auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length);
    // MSG_NOSIGNAL keeps a broken connection from raising SIGPIPE.
    if (sendto(fd, state.data(), state.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&address), size) < 0) {
        Log::Warn("cannot tell systemd the state");
    }
    close(fd);
}

}  // namespace PelotrixRanking
