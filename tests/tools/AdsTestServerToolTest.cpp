// The stand-in ads server that end-to-end runs start: it prints where it listens (and, for https,
// the certificate to trust), answers the region check as asked, and stops cleanly on SIGTERM.
#include "platform/net/CurlWebClient.h"

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Tovan;
using namespace std::chrono_literals;

namespace {

// The tool running as a child process with its output on a pipe.
struct RunningTool {
    pid_t pid = -1;
    FILE* output = nullptr;

    // When the pipe cannot be made, pid stays -1 and output null, so Line returns an empty string
    // and the destructor has nothing to release.
    explicit RunningTool(std::vector<std::string> arguments) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return;
        }
        arguments.insert(arguments.begin(), HUESET_TEST_ADS_SERVER);
        pid = fork();
        if (pid == 0) {
            // Once both original ends are closed, the child's stdout is its only hold on the pipe,
            // so the reader sees the end of the output when the tool exits.
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            std::vector<char*> argv;
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and stdio buffers
            // copied from the test process.
            _exit(127);
        }
        // With this end left open in the parent, fgets in Line would wait forever after the tool
        // had exited.
        close(pipeEnds[1]);
        output = fdopen(pipeEnds[0], "r");
    }
    ~RunningTool() {
        // Stop sets pid to -1, so this kill is for a test that ended early, such as on a failed
        // ASSERT.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (output != nullptr) {
            fclose(output);
        }
    }

    // Blocks until a line arrives or the output ends, which is what lets a test wait for the
    // server without sleeping.
    std::string Line() {
        char line[4096];
        if (output == nullptr || fgets(line, sizeof(line), output) == nullptr) {
            return {};
        }
        std::string text = line;
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text;
    }
    // The exit status after SIGTERM, or -1 when it did not end by itself.
    int Stop() {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        // A tool killed by the signal itself has no exit status and gives -1, so a 0 proves that
        // it handled SIGTERM and returned.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

WebResponse Fetch(CurlWebClient& client, const std::string& url) {
    std::unique_ptr<WebRequest> request = client.Get(url, 5s);
    // 2500 waits of 2 ms give at least 5 s, as long as the request's own timeout.
    for (int i = 0; i < 2500 && !request->IsDone(); ++i) {
        std::this_thread::sleep_for(2ms);
    }
    return request->IsDone() ? request->Response() : WebResponse{false, 0, "", "still running"};
}

} // namespace

TEST(AdsTestServerTool, ServesTheChosenAnswersOverHttpsAndHttpUntilStopped) {
    struct Case {
        std::vector<std::string> arguments;
        const char* scheme;
        long probeStatus;
        const char* regionBody;
    };
    const Case cases[] = {
        {{}, "https://127.0.0.1:", 200, R"({"is_request_in_eea_or_unknown": true})"},
        {{"--http", "--region", "not-in-eea"},
         "http://127.0.0.1:",
         200,
         R"({"is_request_in_eea_or_unknown": false})"},
        {{"--http", "--region", "text-false", "--probe", "error"},
         "http://127.0.0.1:",
         503,
         R"({"is_request_in_eea_or_unknown": "false"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        RunningTool tool(c.arguments);
        std::string base = tool.Line();
        ASSERT_EQ(base.rfind(c.scheme, 0), 0u) << base;
        CurlWebClientOptions options;
        if (base.starts_with("https")) {
            // The certificate line is printed only for https; reading a second line in an http run
            // would block, since the tool prints nothing more.
            options.extraCaFile = tool.Line();
        }
        {
            // Gone before the stop, so that no kept-alive connection holds the server up.
            CurlWebClient client(options);
            EXPECT_EQ(Fetch(client, base).statusCode, c.probeStatus);
            // In the last case the probe answers 503 while this path must still succeed, so the
            // two answers are independent.
            WebResponse region = Fetch(client, base + "/getconfig/pubvendors");
            EXPECT_TRUE(region.succeeded) << region.error;
            EXPECT_EQ(region.body, c.regionBody);
        }
        EXPECT_EQ(tool.Stop(), 0);
    }
}

TEST(AdsTestServerTool, RefusesAnswersItDoesNotKnow) {
    RunningTool tool({"--region", "maybe"});
    EXPECT_EQ(tool.Line(), "");
    // The tool has already exited with 2 by now; signalling a child that was not yet waited for
    // does not change its status.
    EXPECT_EQ(tool.Stop(), 2);
}
