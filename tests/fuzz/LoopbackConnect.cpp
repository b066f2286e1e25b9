/*
 * Connects a socket to the local host and, when a signal interrupts the call, follows the same
 * attempt to its end with poll.
 */
#include "LoopbackConnect.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdint>

namespace Fuzz {

bool ConnectLoopback(int fd, int port, int timeoutMs) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
    // Calling connect again would answer EALREADY; the socket turns writable once it is done.
    if (errno != EINTR) return false;
    pollfd ready{fd, POLLOUT, 0};
    int polled;
    while ((polled = ::poll(&ready, 1, timeoutMs)) < 0 && errno == EINTR) {}
    // A failed attempt also makes the socket ready, so SO_ERROR decides: 0 means connected.
    int error = 0;
    socklen_t size = sizeof error;
    return polled > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

}  // namespace Fuzz
