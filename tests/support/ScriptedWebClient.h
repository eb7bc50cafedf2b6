// A web client whose requests wait until the test answers them by hand: each GET is recorded with
// its address and timeout, stays open until Succeed or Fail, and reports whether the caller has
// released it.
#pragma once

#include "platform/net/WebRequest.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Tovan::Testing {

class ScriptedWebClient final : public IWebClient {
public:
    struct Sent {
        std::string url;
        std::chrono::milliseconds timeout{0};
        bool done = false;
        bool released = false;
        WebResponse response;
    };

    std::unique_ptr<WebRequest> Get(const std::string& url, std::chrono::milliseconds timeout) override {
        auto sent = std::make_shared<Sent>();
        sent->url = url;
        sent->timeout = timeout;
        requests.push_back(sent);
        return std::make_unique<Request>(sent);
    }

    std::size_t Count() const { return requests.size(); }
    const Sent& At(std::size_t index) const { return *requests.at(index); }
    const Sent& Last() const { return *requests.back(); }
    // How many requests are neither answered nor released.
    std::size_t OpenCount() const {
        std::size_t open = 0;
        for (const auto& sent : requests) {
            open += !sent->done && !sent->released ? 1 : 0;
        }
        return open;
    }

    // Answers the latest request: a 200 with `body`, or a failure with `error`.
    void Succeed(std::string body) { Answer(true, 200, std::move(body), {}); }
    void Fail(std::string error, long statusCode = 0) { Answer(false, statusCode, {}, std::move(error)); }

private:
    class Request final : public WebRequest {
    public:
        explicit Request(std::shared_ptr<Sent> sent) : sent(std::move(sent)) {}
        ~Request() override { sent->released = true; }
        bool IsDone() const override { return sent->done; }
        const WebResponse& Response() const override { return sent->response; }

    private:
        std::shared_ptr<Sent> sent;
    };

    void Answer(bool succeeded, long statusCode, std::string body, std::string error) {
        Sent& sent = *requests.back();
        sent.done = true;
        sent.response = {succeeded, statusCode, std::move(body), std::move(error)};
    }

    std::vector<std::shared_ptr<Sent>> requests;
};

} // namespace Tovan::Testing
