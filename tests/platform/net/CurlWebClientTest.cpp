// The libcurl web client against servers on loopback: answers and their failures, certificates,
// timeouts, releasing requests in flight, shutting down, and many requests at once.
#include "platform/net/CurlWebClient.h"

#include "platform/core/Log.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/SilentLoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace Tovan;
using namespace Tovan::Testing;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Far below any wait on the network (the silent server would hold a request for its whole 30
// seconds), and still above a busy test machine's scheduling delays.
constexpr auto kAtOnce = 200ms;

// Polls as the frame loop does; false when the request is still running at the limit.
bool WaitUntilDone(const WebRequest& request, std::chrono::milliseconds limit = 10s) {
    // Fixed once, on a steady clock, so a change of the system time neither cuts the wait short
    // nor stretches it.
    auto deadline = Clock::now() + limit;
    // The request is asked before the clock, so one that is already done gives true however small
    // the limit is.
    while (!request.IsDone()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// The same polling for any condition. The tests use it for what the server has seen, which can lag
// behind the client's calls.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5s) {
    auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Drops fractions of a millisecond: 199.9 ms counts as 199 and passes a check for less than 200,
// while 200.1 ms counts as 200 and fails it.
std::chrono::milliseconds Since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// An https server with a fresh certificate, and a client that trusts it.
struct TrustedServer {
    // The order of the members matters. They are destroyed in reverse, so the client goes first,
    // then the server, and last the folder the server was started with.
    TempFolder folder{"web-client"};
    std::unique_ptr<LoopbackHttpsServer> server;
    std::unique_ptr<CurlWebClient> client;

    // A constructor cannot use ASSERT, which returns from the function. A failed start is
    // therefore only recorded here and leaves server null, so a test has to check server before
    // using it.
    explicit TrustedServer(LoopbackHttpsServer::Scheme scheme = LoopbackHttpsServer::Scheme::Https,
                           CurlWebClientOptions options = {}) {
        std::string error;
        server = LoopbackHttpsServer::Start(scheme, folder.path, error);
        EXPECT_TRUE(server) << error;
        // Only the certificate file is filled in; the caller's other options, such as
        // maxBodyBytes, stay as passed. The null check lets a failed start reach the caller's own
        // ASSERT instead of crashing here.
        options.extraCaFile = server ? server->CertificateFile().string() : "";
        client = std::make_unique<CurlWebClient>(options);
    }
};

} // namespace

TEST(CurlWebClient, AnswersAndFailuresOfAServerThatAnswers) {
    CurlWebClientOptions small;
    // Small enough to test from both sides: /big sends 4096 bytes and is refused, /limit sends
    // exactly 1024 and is accepted, so the limit is inclusive.
    small.maxBodyBytes = 1024;
    TrustedServer https(LoopbackHttpsServer::Scheme::Https, small);
    TrustedServer http(LoopbackHttpsServer::Scheme::Http, small);
    ASSERT_TRUE(https.server && http.server);
    // Both servers get the same answers, so a case can use either as its target. The redirects do
    // not depend on which server is asked: /moved leads to the https server and /downgraded to the
    // plain one.
    for (LoopbackHttpsServer* server : {https.server.get(), http.server.get()}) {
        server->SetAnswer("/hello", ServerAnswer::Text("hello there"));
        server->SetRegionAnswer(RegionReply::NotInEea);
        server->SetAnswer("/down", ServerAnswer::Text("come back later", 503));
        server->SetAnswer("/slow", ServerAnswer::Slow(5s));
        server->SetAnswer("/big", ServerAnswer::Text(std::string(4096, 'x')));
        server->SetAnswer("/limit", ServerAnswer::Text(std::string(1024, 'y')));
        server->SetAnswer("/moved", ServerAnswer::Redirect(https.server->Url("/hello")));
        server->SetAnswer("/downgraded", ServerAnswer::Redirect(http.server->Url("/hello")));
    }
    struct Case {
        const char* name;
        TrustedServer& target;
        std::string path;
        std::chrono::milliseconds timeout;
        bool succeeded;
        long status;
        std::string body;
        std::string error;
    };
    // The status tells how far a request got. A timeout before any answer leaves 0, and an answer
    // over the limit keeps its 200 but loses its body. A redirect that is followed reports the
    // final 200, while the refused step down to plain http stays at 302.
    const Case cases[] = {
        {"https body", https, "/hello", 5s, true, 200, "hello there", ""},
        {"http body on loopback", http, "/hello", 5s, true, 200, "hello there", ""},
        {"region answer", https, LoopbackHttpsServer::kRegionPath, 5s, true, 200,
         R"({"is_request_in_eea_or_unknown": false})", ""},
        {"error status keeps its body", https, "/down", 5s, false, 503, "come back later",
         "HTTP 503 Service Unavailable"},
        {"unknown path", http, "/nowhere", 5s, false, 404, "not found", "HTTP 404 Not Found"},
        {"slow answer", https, "/slow", 300ms, false, 0, "", "Timeout was reached"},
        {"answer over the limit", https, "/big", 5s, false, 200, "", "The answer is larger than 1024 bytes"},
        {"answer at the limit", http, "/limit", 5s, true, 200, std::string(1024, 'y'), ""},
        {"redirect to https", https, "/moved", 5s, true, 200, "hello there", ""},
        {"redirect to plain http", https, "/downgraded", 5s, false, 302, "", "Unsupported protocol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::time_point start = Clock::now();
        std::unique_ptr<WebRequest> request = c.target.client->Get(c.target.server->Url(c.path), c.timeout);
        ASSERT_TRUE(WaitUntilDone(*request));
        const WebResponse& response = request->Response();
        EXPECT_EQ(response.succeeded, c.succeeded);
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.error.substr(0, c.error.size()), c.error) << response.error;
        // The prefix check above cannot fail when no error is expected, since substr(0, 0) is
        // empty. This line catches a message on a request that should have none.
        EXPECT_EQ(response.error.empty(), c.error.empty()) << response.error;
        // The slack still catches a timeout that is ignored: /slow answers after 5 seconds, and
        // its case allows only 300 ms + 2 s = 2.3 s.
        EXPECT_LT(Since(start), c.timeout + 2s);
    }
}

TEST(CurlWebClient, FailsWithoutAnAnswerToGive) {
    SilentLoopbackServer silent;
    ASSERT_NE(silent.Port(), 0);
    // Nothing listens on this port, so the attempt should end with a failed connection and not
    // with the timeout.
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(SilentLoopbackServer::UnusedPort()) + "/";
    struct Case {
        const char* name;
        std::string url;
        std::string error;
    };
    // The two requests to the silent server use up their timeout, the https one without ever
    // completing its handshake. The last two fail over the address itself.
    const Case cases[] = {
        {"nothing listening", refused, "Couldn't connect to server"},
        {"https that never answers", silent.Url("https"), "Timeout was reached"},
        {"http that never answers", silent.Url("http"), "Timeout was reached"},
        {"a file instead of the web", "file:///etc/hostname", "Unsupported protocol"},
        {"not an address", "http://[::1", "URL using bad/illegal format"},
    };
    CurlWebClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::time_point start = Clock::now();
        // Has to stay well below the 3 seconds allowed at the end of the loop, since two of the
        // cases wait it out in full.
        std::unique_ptr<WebRequest> request = client.Get(c.url, 400ms);
        ASSERT_TRUE(WaitUntilDone(*request));
        EXPECT_FALSE(request->Response().succeeded);
        EXPECT_EQ(request->Response().body, "");
        EXPECT_EQ(request->Response().error.substr(0, c.error.size()), c.error) << request->Response().error;
        EXPECT_LT(Since(start), 3s);
    }
}

TEST(CurlWebClient, TrustsATestCertificateOnlyWhenGivenItsFile) {
    TempFolder folder("web-client");
    std::string error;
    std::unique_ptr<LoopbackHttpsServer> server =
        LoopbackHttpsServer::Start(LoopbackHttpsServer::Scheme::Https, folder.path, error);
    ASSERT_TRUE(server) << error;
    server->SetAnswer("/", ServerAnswer::Text("trusted"));
    // The same server reached by name, so its certificate has to be valid for localhost too.
    const std::string byName = "https://localhost:" + std::to_string(server->Port()) + "/";
    struct Case {
        const char* name;
        std::string caFile;
        std::string url;
        bool succeeded;
    };
    // The last row names a file that does not exist in the new folder. A certificate file that
    // cannot be read must make the request fail, not switch the check off.
    const Case cases[] = {
        {"system certificates only", "", server->Url("/"), false},
        {"with the test certificate", server->CertificateFile().string(), server->Url("/"), true},
        {"by host name", server->CertificateFile().string(), byName, true},
        {"an unreadable certificate file", (folder.path / "absent.pem").string(), server->Url("/"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurlWebClientOptions options;
        options.extraCaFile = c.caFile;
        // A client for each case, because the certificate file is handed over at construction.
        CurlWebClient client(options);
        std::unique_ptr<WebRequest> request = client.Get(c.url, 5s);
        ASSERT_TRUE(WaitUntilDone(*request));
        EXPECT_EQ(request->Response().succeeded, c.succeeded) << request->Response().error;
        EXPECT_EQ(request->Response().body, c.succeeded ? "trusted" : "");
        if (!c.succeeded) {
            // SSL in the message is enough to tell a certificate problem from a failed connection
            // or a timeout, without tying the test to one exact wording.
            EXPECT_NE(request->Response().error.find("SSL"), std::string::npos) << request->Response().error;
        }
    }
}

TEST(CurlWebClient, ReleasingARequestInFlightReturnsAtOnceAndHangsUp) {
    SilentLoopbackServer silent;
    ASSERT_NE(silent.Port(), 0);
    CurlWebClient client;
    for (const char* scheme : {"https", "http"}) {
        SCOPED_TRACE(scheme);
        // One number serves as the baseline for both counters, because a round starts only when
        // the connection of the round before has been closed. With one connection for https, both
        // stand at 1 and http has to bring each to 2.
        int before = silent.ClosedByClient();
        Clock::time_point start = Clock::now();
        std::unique_ptr<WebRequest> request = client.Get(silent.Url(scheme), 30s);
        EXPECT_LT(Since(start), kAtOnce);
        // Waits for the connection to exist, so that the release below meets a transfer in flight
        // and not a request still waiting its turn.
        ASSERT_TRUE(WaitFor([&] { return silent.Accepted() > before; }));
        EXPECT_FALSE(request->IsDone());

        start = Clock::now();
        request.reset();
        EXPECT_LT(Since(start), kAtOnce);
        // The transfer is dropped, not left to run out its 30 seconds.
        EXPECT_TRUE(WaitFor([&] { return silent.ClosedByClient() > before; }, 2s));
    }
    // Requests let go of before the worker has even seen them cost nothing either, and none of
    // them goes on to hold a connection open.
    Clock::time_point start = Clock::now();
    // Each request is released in the statement that makes it. The 400 ms allowed for all 50 leave
    // about 8 ms for each.
    for (int i = 0; i < 50; ++i) {
        client.Get(silent.Url("http"), 30s).reset();
    }
    EXPECT_LT(Since(start), kAtOnce * 2);
    // Lets connections still on their way reach the server first. Otherwise the two counts could
    // agree for a moment and the check would pass before a late one arrived.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(WaitFor([&] { return silent.Accepted() == silent.ClosedByClient(); }, 2s))
        << silent.Accepted() - silent.ClosedByClient() << " connections still open";
}

TEST(CurlWebClient, ShuttingDownEndsRequestsStillRunningAndDoesNotWaitForThem) {
    SilentLoopbackServer silent;
    ASSERT_NE(silent.Port(), 0);
    // Held by pointer so that the client can be destroyed while the request lives on.
    auto client = std::make_unique<CurlWebClient>();
    std::unique_ptr<WebRequest> running = client->Get(silent.Url("https"), 30s);
    ASSERT_TRUE(WaitFor([&] { return silent.Accepted() == 1; }));

    Clock::time_point start = Clock::now();
    // The request has to be finished by the time this returns, which is why IsDone is checked
    // below without polling. The second allowed is far less than the request's own 30.
    client.reset();
    EXPECT_LT(Since(start), 1s);
    ASSERT_TRUE(running->IsDone());
    EXPECT_FALSE(running->Response().succeeded);
    EXPECT_EQ(running->Response().error, "The web client has shut down");
    EXPECT_TRUE(WaitFor([&] { return silent.ClosedByClient() == 1; }, 2s));
    // Outliving the client is safe: releasing now does nothing.
    running.reset();
}

TEST(CurlWebClient, ManyRequestsAtOnceEachGetTheirOwnAnswerSideBySide) {
    TrustedServer https;
    ASSERT_TRUE(https.server);
    constexpr int kRequests = 30;
    constexpr auto kDelay = 200ms;
    for (int i = 0; i < kRequests; ++i) {
        // Every path has a body of its own, so an answer handed to the wrong request is noticed.
        ServerAnswer answer = ServerAnswer::Slow(kDelay, "answer " + std::to_string(i));
        https.server->SetAnswer("/item/" + std::to_string(i), answer);
    }
    Clock::time_point start = Clock::now();
    std::vector<std::unique_ptr<WebRequest>> requests;
    for (int i = 0; i < kRequests; ++i) {
        // All are started before the first is waited for; waiting inside this loop would run them
        // one by one.
        requests.push_back(https.client->Get(https.server->Url("/item/" + std::to_string(i)), 10s));
    }
    for (int i = 0; i < kRequests; ++i) {
        ASSERT_TRUE(WaitUntilDone(*requests[i])) << i;
        EXPECT_TRUE(requests[i]->Response().succeeded) << i << ": " << requests[i]->Response().error;
        EXPECT_EQ(requests[i]->Response().body, "answer " + std::to_string(i));
    }
    // One after another they would take kRequests x kDelay (6 seconds).
    EXPECT_LT(Since(start), kRequests * kDelay / 2);
    // The server has seen one path for each request, so none was sent twice.
    EXPECT_EQ(https.server->RequestedPaths().size(), static_cast<size_t>(kRequests));
}

TEST(CurlWebClient, ANonPositiveTimeoutIsRefusedAtOnce) {
    SilentLoopbackServer silent;
    CurlWebClient client;
    // In place before the call, so that the error logged for the refusal is captured.
    LogCapture log;
    std::unique_ptr<WebRequest> request = client.Get(silent.Url("http"), 0ms);
    // Checked without polling: the request comes back already finished. To libcurl itself a
    // timeout of 0 means no limit, so passing it on would leave this request waiting on the silent
    // server.
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Response().succeeded);
    EXPECT_EQ(request->Response().error, "Invalid timeout");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[CurlWebClient]"));
    // Gives a connection time to show up; a count read right away could be 0 with one still on its
    // way.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(silent.Accepted(), 0);
}
