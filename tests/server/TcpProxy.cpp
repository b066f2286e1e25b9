/*
 * Relays TCP connections on a loopback port to a Unix socket, and can lose an answer on purpose.
 * One thread polls the listener and both ends of each pair, and Relay() passes on whatever one end
 * has sent. Once LoseAnswerTo() has set a marker, the connection whose request contains it is cut
 * when its answer arrives. The mutex guards the marker, which is set from outside that thread.
 */
#include "TcpProxy.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstring>
#include <stdexcept>

namespace RankingTest {

TcpProxy::TcpProxy(std::filesystem::path target) : m_target(std::move(target)) {
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_listener, 64) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error(std::string("proxy: cannot listen: ") + std::strerror(errno));
    }
    // The address was bound with port 0, so the port the system chose is known only after
    // getsockname.
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Run(); });
}

TcpProxy::~TcpProxy() {
    m_stop = true;
    // Joined before anything is closed, as Run() uses the same descriptors. It notices the stop
    // within about 50 ms, the limit of its poll.
    m_thread.join();
    for (Pair& pair : m_pairs) {
        close(pair.client);
        close(pair.server);
    }
    close(m_listener);
}

void TcpProxy::LoseAnswerTo(std::string marker) {
    std::lock_guard lock(m_mutex);
    m_marker = std::move(marker);
}

void TcpProxy::Run() {
    while (!m_stop) {
        // Entry 0 is the listener, and pair i has its client at 1 + 2i and its server at 2 + 2i:
        // pair 1 sits at 3 and 4.
        std::vector<pollfd> fds{{m_listener, POLLIN, 0}};
        for (const Pair& pair : m_pairs) {
            fds.push_back({pair.client, POLLIN, 0});
            fds.push_back({pair.server, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), 50) < 0) {
            continue;
        }
        std::vector<Pair> open;
        for (std::size_t i = 0; i < m_pairs.size(); ++i) {
            bool alive = !m_refusing;
            if (fds[1 + 2 * i].revents) alive = Relay(m_pairs[i], true);
            if (alive && fds[2 + 2 * i].revents) alive = Relay(m_pairs[i], false);
            if (alive) {
                open.push_back(m_pairs[i]);
            } else {
                close(m_pairs[i].client);
                close(m_pairs[i].server);
            }
        }
        m_pairs = std::move(open);
        if (fds[0].revents) {
            // Comes after the pairs are handled, because a pair added earlier would have no entry
            // in fds.
            Accept();
        }
    }
}

void TcpProxy::Accept() {
    int client = accept(m_listener, nullptr, nullptr);
    if (client < 0) {
        return;
    }
    m_accepted += 1;
    int server = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, m_target.c_str(), sizeof address.sun_path - 1);
    if (m_refusing || connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(client);
        close(server);
        return;
    }
    m_pairs.push_back({client, server});
}

bool TcpProxy::Relay(Pair& pair, bool fromClient) {
    char buffer[65536];
    ssize_t got = read(fromClient ? pair.client : pair.server, buffer, sizeof buffer);
    if (got <= 0) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    if (fromClient && !m_marker.empty() &&
        std::string_view(buffer, static_cast<std::size_t>(got)).find(m_marker) != std::string_view::npos) {
        pair.asked = true;
    }
    if (!fromClient && pair.asked && m_marker.empty()) {
        pair.asked = false;  // another connection's answer was the one lost
    }
    if (!fromClient && pair.asked && !m_marker.empty()) {
        // Clearing the marker limits the loss to one answer. The server has already replied by
        // now, but the client just sees its connection close.
        m_marker.clear();
        m_lost += 1;
        return false;
    }
    return write(fromClient ? pair.server : pair.client, buffer, static_cast<std::size_t>(got)) == got;
}

}  // namespace RankingTest
