// The loopback test server: an httplib server on its own thread, answering from a table of paths.
#include "tests/support/LoopbackHttpsServer.h"

#include "tests/support/SelfSignedCertificate.h"

#include <csignal>
#include <httplib.h>
#include <sys/socket.h>

namespace Tovan::Testing {

ServerAnswer ServerAnswer::Text(std::string body, int status) {
    ServerAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

ServerAnswer ServerAnswer::Json(std::string body) {
    ServerAnswer answer = Text(std::move(body));
    answer.contentType = "application/json";
    return answer;
}

ServerAnswer ServerAnswer::Slow(std::chrono::milliseconds delay, std::string body) {
    ServerAnswer answer = Text(std::move(body));
    answer.delay = delay;
    return answer;
}

ServerAnswer ServerAnswer::Redirect(std::string location) {
    ServerAnswer answer = Text("moved", 302);
    answer.headers.emplace_back("Location", std::move(location));
    return answer;
}

ServerAnswer LoopbackHttpsServer::RegionAnswer(RegionReply reply) {
    switch (reply) {
    case RegionReply::InEea:
        return ServerAnswer::Json(R"({"is_request_in_eea_or_unknown": true})");
    case RegionReply::NotInEea:
        return ServerAnswer::Json(R"({"is_request_in_eea_or_unknown": false})");
    case RegionReply::TextFalse:
        return ServerAnswer::Json(R"({"is_request_in_eea_or_unknown": "false"})");
    case RegionReply::NotAnObject:
        return ServerAnswer::Json(R"([{"is_request_in_eea_or_unknown": false}])");
    case RegionReply::MissingKey:
        return ServerAnswer::Json(R"({"vendors": []})");
    case RegionReply::NotJson:
        return ServerAnswer::Json("<html>is_request_in_eea_or_unknown: false</html>");
    }
    return ServerAnswer::Text("unknown region reply", 500);
}

std::unique_ptr<LoopbackHttpsServer>
LoopbackHttpsServer::Start(Scheme scheme, const std::filesystem::path& certificateFolder,
                           std::string& error) {
    // A client that hangs up while an answer is written must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<LoopbackHttpsServer> made(new LoopbackHttpsServer());
    made->scheme = scheme;
    if (scheme == Scheme::Https) {
        std::optional<SelfSignedCertificate> certificate =
            SelfSignedCertificate::Make(certificateFolder, error);
        if (!certificate) {
            return nullptr;
        }
        made->certificateFile = certificate->certificateFile;
        auto secure = std::make_unique<httplib::SSLServer>(certificate->certificateFile.c_str(),
                                                           certificate->keyFile.c_str());
        if (!secure->is_valid()) {
            error = "the https server did not accept the certificate";
            return nullptr;
        }
        made->server = std::move(secure);
    } else {
        made->server = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *made->server;
    // Enough threads for every request a test sends at once, and idle connections let go of soon
    // so that stopping never waits long for a client that keeps one open.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    server.set_keep_alive_timeout(1);
    // The library listens with a queue of 5 connections; a burst of clients beyond that would have
    // its handshakes dropped and retried a second later, so the queue is made longer once bound.
    auto listening = std::make_shared<int>(-1);
    server.set_socket_options([listening](int socket) {
        int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        *listening = socket;
    });
    LoopbackHttpsServer* self = made.get();
    server.Get(".*", [self](const httplib::Request& request, httplib::Response& response) {
        ServerAnswer answer = self->AnswerFor(request.path);
        if (answer.delay.count() > 0) {
            std::unique_lock lock(self->mutex);
            self->stopped.wait_for(lock, answer.delay, [self] { return self->stopping; });
        }
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) {
            response.set_header(name.c_str(), value);
        }
        response.set_content(answer.body, answer.contentType.c_str());
    });
    made->port = server.bind_to_any_port("127.0.0.1");
    if (made->port <= 0 || ::listen(*listening, 128) != 0) {
        error = "could not listen on 127.0.0.1";
        return nullptr;
    }
    // The socket already listens, so connections made before the thread runs wait in its queue.
    made->listener = std::thread([self] { self->server->listen_after_bind(); });
    // A stop before the accept loop runs would be missed, and the loop would then never end.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server.is_running()) {
        error = "the server did not start accepting";
        // Its destructor cannot stop a loop that never began; leave the thread to the process.
        made->listener.detach();
        made.release();
        return nullptr;
    }
    return made;
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    stopped.notify_all();
    if (server) {
        server->stop();
    }
    if (listener.joinable()) {
        listener.join();
    }
}

void LoopbackHttpsServer::SetAnswer(const std::string& path, ServerAnswer answer) {
    std::lock_guard lock(mutex);
    answers[path] = std::move(answer);
}

void LoopbackHttpsServer::SetRegionAnswer(RegionReply reply) {
    SetAnswer(kRegionPath, RegionAnswer(reply));
}

void LoopbackHttpsServer::SetDefaultAnswer(ServerAnswer answer) {
    std::lock_guard lock(mutex);
    defaultAnswer = std::move(answer);
}

std::string LoopbackHttpsServer::BaseUrl() const {
    return std::string(scheme == Scheme::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port);
}

std::string LoopbackHttpsServer::Url(const std::string& path) const {
    return BaseUrl() + path;
}

std::vector<std::string> LoopbackHttpsServer::RequestedPaths() const {
    std::lock_guard lock(mutex);
    return requested;
}

void LoopbackHttpsServer::OnRequest(std::function<void(const std::string& path)> observer) {
    std::lock_guard lock(mutex);
    this->observer = std::move(observer);
}

ServerAnswer LoopbackHttpsServer::AnswerFor(const std::string& path) {
    std::function<void(const std::string&)> notify;
    ServerAnswer answer;
    {
        std::lock_guard lock(mutex);
        requested.push_back(path);
        auto found = answers.find(path);
        answer = found != answers.end() ? found->second : defaultAnswer;
        notify = observer;
    }
    if (notify) {
        notify(path);
    }
    return answer;
}

} // namespace Tovan::Testing
