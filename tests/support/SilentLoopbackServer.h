// The two ways a server can fail a client before any answer: nothing listening at a port, and a
// server that accepts connections and then never says a word.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace Tovan::Testing {

// Accepts connections on 127.0.0.1 at a free port, reads and ignores whatever arrives, and never
// answers; it notices when a client hangs up.
class SilentLoopbackServer {
public:
    // Listens at once; Port() is 0 when it could not.
    SilentLoopbackServer();
    ~SilentLoopbackServer();
    SilentLoopbackServer(const SilentLoopbackServer&) = delete;
    SilentLoopbackServer& operator=(const SilentLoopbackServer&) = delete;

    int Port() const { return port; }
    // "https://127.0.0.1:PORT" or "http://...", followed by `path`.
    std::string Url(const std::string& scheme, const std::string& path = "/") const;
    // Connections accepted so far, and those whose client has since closed its end.
    int Accepted() const { return accepted.load(); }
    int ClosedByClient() const { return closedByClient.load(); }

    // A loopback port that nothing listens at (one the system just handed out and took back), so
    // a connection there is refused.
    static int UnusedPort();

private:
    void Serve();

    int listening = -1;
    int port = 0;
    std::atomic<bool> stopping = false;
    std::atomic<int> accepted = 0;
    std::atomic<int> closedByClient = 0;
    std::thread thread;
};

} // namespace Tovan::Testing
