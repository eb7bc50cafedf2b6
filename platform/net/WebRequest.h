// A web GET sent in the background, and the service that sends them. The frame loop polls a
// request (a routine waits with `WaitUntil{[&] { return request->IsDone(); }}`), so a slow or
// absent network never holds up a frame.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace Tovan {

struct WebResponse {
    // True when an answer with a 2xx status arrived in time; everything else is a failure whose
    // `error` says what went wrong ("Timeout was reached", "HTTP 503", ...).
    bool succeeded = false;
    long statusCode = 0;
    std::string body;
    std::string error;
};

class WebRequest {
public:
    virtual ~WebRequest() = default;
    // Main thread. Once true it stays true and Response() holds the outcome.
    virtual bool IsDone() const = 0;
    // Only meaningful once IsDone() is true.
    virtual const WebResponse& Response() const = 0;
};

// Registered as a scene service by the application; the ads layer reaches it through the scene.
class IWebClient {
public:
    virtual ~IWebClient() = default;
    // Starts a GET of `url` that gives up after `timeout`. Releasing the request before it is
    // done cancels it; no answer arrives after that.
    virtual std::unique_ptr<WebRequest> Get(const std::string& url, std::chrono::milliseconds timeout) = 0;
};

} // namespace Tovan
