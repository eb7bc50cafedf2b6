// A web server on 127.0.0.1 for tests of the game's web requests: https with a certificate made
// for the run (or plain http), a free port, and answers programmed per path. The region check's
// answers are ready-made.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace Tovan::Testing {

// How the server answers one path.
struct ServerAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    // Waited before answering; stopping the server cuts the wait short.
    std::chrono::milliseconds delay{0};
    // Sent after the server's own headers.
    std::vector<std::pair<std::string, std::string>> headers;

    static ServerAnswer Text(std::string body, int status = 200);
    static ServerAnswer Json(std::string body);
    static ServerAnswer Slow(std::chrono::milliseconds delay, std::string body = "slow answer");
    // A 302 to `location`.
    static ServerAnswer Redirect(std::string location);
};

// The region endpoint's answers, from the two good ones to every kind of bad one.
enum class RegionReply {
    InEea,       // {"is_request_in_eea_or_unknown": true}
    NotInEea,    // {"is_request_in_eea_or_unknown": false}
    TextFalse,   // the value "false" as text
    NotAnObject, // a JSON array
    MissingKey,  // an object without the key
    NotJson,     // text that does not parse
};

class LoopbackHttpsServer {
public:
    enum class Scheme { Https, Http };
    static constexpr const char* kRegionPath = "/getconfig/pubvendors";

    // Listens on 127.0.0.1 at a port nobody uses; with https, a fresh self-signed certificate for
    // 127.0.0.1 and localhost is written into `certificateFolder` first. Nothing, with `error`
    // saying why, when it cannot start. Answers 404 "not found" to every path until told otherwise.
    static std::unique_ptr<LoopbackHttpsServer>
    Start(Scheme scheme, const std::filesystem::path& certificateFolder, std::string& error);
    // Stops listening, cuts slow answers short and waits for the server's threads.
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    // Thread-safe; takes effect for the next request.
    void SetAnswer(const std::string& path, ServerAnswer answer);
    void SetRegionAnswer(RegionReply reply);
    // The answer of every path that has none of its own.
    void SetDefaultAnswer(ServerAnswer answer);
    static ServerAnswer RegionAnswer(RegionReply reply);

    // "https://127.0.0.1:PORT" (or http), without a trailing slash.
    std::string BaseUrl() const;
    // The base URL followed by `path`, which starts with a slash.
    std::string Url(const std::string& path) const;
    int Port() const { return port; }
    // The certificate a client must trust; empty for plain http.
    const std::filesystem::path& CertificateFile() const { return certificateFile; }
    // Every path asked for so far, in the order the requests arrived.
    std::vector<std::string> RequestedPaths() const;
    // Called on a server thread with each path as its request arrives, before it is answered.
    void OnRequest(std::function<void(const std::string& path)> observer);

private:
    LoopbackHttpsServer() = default;
    ServerAnswer AnswerFor(const std::string& path);

    Scheme scheme = Scheme::Https;
    int port = 0;
    std::filesystem::path certificateFile;
    std::unique_ptr<httplib::Server> server;
    std::thread listener;

    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::string, ServerAnswer> answers;
    ServerAnswer defaultAnswer = ServerAnswer::Text("not found", 404);
    std::vector<std::string> requested;
    std::function<void(const std::string&)> observer;
};

} // namespace Tovan::Testing
