// A stand-in for the ads layer's two servers, for end-to-end runs of the game with --ads-server:
// serves on loopback with answers chosen on the command line until it is stopped by a signal.
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/TempFolder.h"

#include <csignal>
#include <cstdio>
#include <map>
#include <pthread.h>
#include <string>

using namespace Tovan::Testing;

namespace {

// Reads the command line into Choices, turns the two answer names into ServerAnswer values, starts
// a loopback server with them and sleeps until a stop signal. Bad arguments end with status 2
// before anything is started, a server that cannot start gives 1, and --help or a stop signal
// gives 0. A serving run keeps stdout for the lines another process reads, the base URL and the
// certificate file, and sends requests and errors to stderr. The signals must be blocked before
// the server starts, and the answers set before the URL is printed.
const char* const kUsage =
    "Usage: hueset-test-ads-server [options]\n"
    "Serves on 127.0.0.1 at a free port until SIGTERM or SIGINT. Prints the base URL on the first line\n"
    "of its output and, with https, the certificate file to trust on the second; writes \"GET PATH\"\n"
    "to its error output as each request arrives.\n"
    "  --http             plain http instead of https with a certificate made for this run\n"
    "  --region ANSWER    how /getconfig/pubvendors answers: in-eea (the default), not-in-eea,\n"
    "                     text-false, not-an-object, missing-key, not-json, error (HTTP 503), slow\n"
    "  --probe ANSWER     how every other path answers: ok (the default, 200), error (HTTP 503), slow\n"
    "  --slow-ms N        how long a slow answer takes, in milliseconds (default 30000)\n"
    "  --help             print this help\n";

// These defaults hold for options that are not given; a repeated option overwrites the earlier
// value, so the last one wins.
struct Choices {
    LoopbackHttpsServer::Scheme scheme = LoopbackHttpsServer::Scheme::Https;
    std::string region = "in-eea";
    std::string probe = "ok";
    int slowMs = 30000;
};

// Nothing when `name` is no answer of that kind.
std::optional<ServerAnswer> Answer(const std::string& name, bool region, std::chrono::milliseconds slow) {
    if (name == "error") {
        return ServerAnswer::Text("unavailable", 503);
    }
    if (name == "slow") {
        return ServerAnswer::Slow(slow, region ? R"({"is_request_in_eea_or_unknown": true})" : "slow answer");
    }
    // The probe knows only "ok" besides the two shared names, so --probe not-json is refused, and
    // so is --region ok.
    if (!region) {
        return name == "ok" ? std::optional(ServerAnswer::Text("ok")) : std::nullopt;
    }
    const std::map<std::string, RegionReply> replies = {
        {"in-eea", RegionReply::InEea},           {"not-in-eea", RegionReply::NotInEea},
        {"text-false", RegionReply::TextFalse},   {"not-an-object", RegionReply::NotAnObject},
        {"missing-key", RegionReply::MissingKey}, {"not-json", RegionReply::NotJson},
    };
    auto found = replies.find(name);
    if (found == replies.end()) {
        return std::nullopt;
    }
    return LoopbackHttpsServer::RegionAnswer(found->second);
}

int Refuse(const std::string& why) {
    std::fprintf(stderr, "hueset-test-ads-server: %s\n\n%s", why.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Choices choices;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // A value is taken as it stands, even when it looks like an option: "--region --http"
        // stores "--http" as the region, which is refused later as an unknown answer.
        bool hasValue = i + 1 < argc;
        if (argument == "--http") {
            choices.scheme = LoopbackHttpsServer::Scheme::Http;
        } else if (argument == "--help") {
            std::printf("%s", kUsage);
            return 0;
        } else if ((argument == "--region" || argument == "--probe" || argument == "--slow-ms") &&
                   !hasValue) {
            return Refuse(argument + " needs a value");
        } else if (argument == "--region") {
            choices.region = argv[++i];
        } else if (argument == "--probe") {
            choices.probe = argv[++i];
        } else if (argument == "--slow-ms") {
            choices.slowMs = std::atoi(argv[++i]);
            // atoi gives 0 for text with no leading number, so "abc" is refused here together with
            // "0" and "-5".
            if (choices.slowMs <= 0) {
                return Refuse("--slow-ms takes a positive number of milliseconds");
            }
        } else {
            return Refuse("unknown option " + argument);
        }
    }
    std::chrono::milliseconds slow(choices.slowMs);
    // Names are resolved after the whole command line is read, because --slow-ms may follow the
    // "slow" answer that uses it.
    std::optional<ServerAnswer> region = Answer(choices.region, true, slow);
    std::optional<ServerAnswer> probe = Answer(choices.probe, false, slow);
    if (!region) {
        return Refuse("unknown region answer " + choices.region);
    }
    if (!probe) {
        return Refuse("unknown probe answer " + choices.probe);
    }

    // The signals are taken by sigwait below, so every thread started from here on blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Declared before the server and so destroyed after it: the folder given to the server
    // outlasts it.
    TempFolder folder("ads-server");
    std::string error;
    std::unique_ptr<LoopbackHttpsServer> server =
        LoopbackHttpsServer::Start(choices.scheme, folder.path, error);
    if (!server) {
        std::fprintf(stderr, "hueset-test-ads-server: %s\n", error.c_str());
        return 1;
    }
    // Set before the URL is printed, so a client that waits for that line gets the chosen answers
    // from its first request.
    server->SetDefaultAnswer(*probe);
    server->SetAnswer(LoopbackHttpsServer::kRegionPath, *region);
    server->OnRequest([](const std::string& path) {
        std::fprintf(stderr, "GET %s\n", path.c_str());
        std::fflush(stderr);
    });
    std::printf("%s\n", server->BaseUrl().c_str());
    if (!server->CertificateFile().empty()) {
        std::printf("%s\n", server->CertificateFile().c_str());
    }
    // Output to a pipe is held in a buffer; without this flush the reader would wait for the URL
    // while main sleeps in sigwait.
    std::fflush(stdout);

    int received = 0;
    // A signal that arrived after the mask was set is still pending and is taken here at once.
    // Returning normally, instead of dying from the signal, runs the destructors that end the
    // server and remove the folder.
    sigwait(&stopSignals, &received);
    return 0;
}
