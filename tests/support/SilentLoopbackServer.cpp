// A listener that accepts and stays silent, polled on one thread, and the unused-port helper.
#include "tests/support/SilentLoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace Tovan::Testing {

namespace {

// A TCP socket bound to 127.0.0.1 at a port of the system's choice; -1 when that fails.
int BindLoopback(int& port) {
    int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return -1;
    }
    // The zeroed address leaves sin_port at 0, which asks the system for a free port; getsockname
    // then reads back the one it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socket);
        return -1;
    }
    port = ntohs(address.sin_port);
    return socket;
}

} // namespace

SilentLoopbackServer::SilentLoopbackServer() {
    int bound = 0;
    listening = BindLoopback(bound);
    // On failure the port stays 0 and no thread starts; a socket that was bound but could not
    // listen is closed by the destructor.
    if (listening < 0 || ::listen(listening, 64) != 0) {
        return;
    }
    port = bound;
    thread = std::thread([this] { Serve(); });
}

SilentLoopbackServer::~SilentLoopbackServer() {
    // The thread is joined before the socket is closed, because Serve polls that descriptor until
    // it sees the flag.
    stopping = true;
    if (thread.joinable()) {
        thread.join();
    }
    if (listening >= 0) {
        ::close(listening);
    }
}

std::string SilentLoopbackServer::Url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port) + path;
}

int SilentLoopbackServer::UnusedPort() {
    int port = 0;
    int socket = BindLoopback(port);
    if (socket < 0) {
        return 0;
    }
    ::close(socket);
    return port;
}

void SilentLoopbackServer::Serve() {
    std::vector<pollfd> watched{{listening, POLLIN, 0}};
    char ignored[4096];
    // Short polls, so that a stop is seen within a few milliseconds.
    while (!stopping) {
        if (::poll(watched.data(), watched.size(), 10) <= 0) {
            continue;
        }
        // Entry 0 is the listening socket, so clients start at 1.
        for (size_t i = 1; i < watched.size(); ++i) {
            if (watched[i].revents == 0) {
                continue;
            }
            // A result of 0 means the client closed its end and a negative one is an error such as
            // a reset; both count as closed. Anything received is overwritten by the next read.
            if (::recv(watched[i].fd, ignored, sizeof(ignored), 0) <= 0) {
                ::close(watched[i].fd);
                // Only marked here and erased after the loop, so the indexes stay valid while it
                // runs.
                watched[i].fd = -1;
                ++closedByClient;
            }
        }
        std::erase_if(watched, [](const pollfd& entry) { return entry.fd < 0; });
        if (watched[0].revents & POLLIN) {
            int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                watched.push_back({connection, POLLIN, 0});
                ++accepted;
            }
        }
    }
    // Clients still connected at the stop are closed without counting in closedByClient.
    for (size_t i = 1; i < watched.size(); ++i) {
        ::close(watched[i].fd);
    }
}

} // namespace Tovan::Testing
