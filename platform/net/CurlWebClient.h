// The desktop's web client: GET requests sent by libcurl on one worker thread of its own, so the
// frame loop only ever polls a flag. TLS peers are verified against the system's certificates.
#pragma once

#include "platform/net/WebRequest.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace Tovan {

struct CurlWebClientOptions {
    // A PEM file of certificates trusted in addition to the system's (a test server's own
    // certificate); empty trusts the system's alone. An unreadable file is logged and ignored.
    std::string extraCaFile;
    // The longest wait for a connection (name lookup, TCP and TLS handshakes), within a request's
    // own timeout.
    std::chrono::milliseconds connectTimeout{10'000};
    // Answers longer than this fail instead of filling memory.
    std::size_t maxBodyBytes = 1024 * 1024;
};

class CurlWebClient final : public IWebClient {
public:
    // Starts the worker; nothing is resolved or connected until the first request.
    explicit CurlWebClient(CurlWebClientOptions options = {});
    // Stops the worker without waiting for any network answer (a lookup in progress is abandoned).
    // Requests still unfinished then end as failures; they may outlive the client.
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    // Main thread; returns at once. Only http and https addresses are fetched, redirects only to
    // https; a timeout that is not positive is misuse: logged, and the request fails at once.
    std::unique_ptr<WebRequest> Get(const std::string& url, std::chrono::milliseconds timeout) override;

    struct Mailbox;

private:
    void Run();

    CurlWebClientOptions options;
    // Where the certificates to trust are: a bundle file and a hashed folder, or, where the system
    // has no folder and extra certificates are asked for, the text of both files.
    struct Trust {
        std::string bundle;
        std::string folder;
        std::string certificates;
    } trust;
    std::shared_ptr<Mailbox> mailbox;
    std::thread worker;
};

} // namespace Tovan
