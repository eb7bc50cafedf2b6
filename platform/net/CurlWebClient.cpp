// The libcurl web client: the mailbox between the main thread and the worker, the worker's multi
// loop, and the requests that the frame loop polls.
#include "platform/net/CurlWebClient.h"

#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <curl/curl.h>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#ifndef HUESET_VERSION
#define HUESET_VERSION "0"
#endif

namespace Tovan {

namespace {

// One GET, shared by the worker, which writes the response once, and the request, which reads it
// only after seeing `done`.
struct Transfer {
    std::string url;
    std::chrono::milliseconds timeout{0};
    WebResponse response;
    std::atomic<bool> done = false;

    void Finish(WebResponse outcome) {
        response = std::move(outcome);
        done.store(true, std::memory_order_release);
    }
};

WebResponse Failure(std::string error, long statusCode = 0) {
    WebResponse response;
    response.statusCode = statusCode;
    response.error = std::move(error);
    return response;
}

} // namespace

// What the client and its requests share; it outlives whichever of them goes last. Posting is
// refused once the worker has closed it, so a request released after the client is gone is safe.
struct CurlWebClient::Mailbox {
    std::mutex mutex;
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<Transfer>> toStart;
    std::vector<std::shared_ptr<Transfer>> toCancel;
    bool stopping = false;
    bool closed = false;

    // Never blocks on the network: it only queues and wakes the worker.
    void Post(std::vector<std::shared_ptr<Transfer>> Mailbox::*list, std::shared_ptr<Transfer> transfer) {
        std::lock_guard lock(mutex);
        if (closed) {
            transfer->Finish(Failure("The web client has shut down"));
            return;
        }
        (this->*list).push_back(std::move(transfer));
        curl_multi_wakeup(multi);
    }
};

namespace {

class CurlWebRequest final : public WebRequest {
public:
    CurlWebRequest(std::shared_ptr<CurlWebClient::Mailbox> mailbox, std::shared_ptr<Transfer> transfer)
        : mailbox(std::move(mailbox)), transfer(std::move(transfer)) {}
    ~CurlWebRequest() override {
        if (mailbox && !IsDone()) {
            std::lock_guard lock(mailbox->mutex);
            if (!mailbox->closed) {
                mailbox->toCancel.push_back(std::move(transfer));
                curl_multi_wakeup(mailbox->multi);
            }
        }
    }

    bool IsDone() const override { return transfer->done.load(std::memory_order_acquire); }
    const WebResponse& Response() const override { return transfer->response; }

private:
    std::shared_ptr<CurlWebClient::Mailbox> mailbox;
    std::shared_ptr<Transfer> transfer;
};

// The worker's side of one transfer in flight.
struct Active {
    std::shared_ptr<Transfer> transfer;
    CURL* easy = nullptr;
    std::size_t maxBodyBytes = 0;
    std::string body;
    std::string reason;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    Active& active = *static_cast<Active*>(user);
    std::size_t bytes = size * count;
    if (active.body.size() + bytes > active.maxBodyBytes) {
        active.tooLarge = true;
        return 0;
    }
    active.body.append(data, bytes);
    return bytes;
}

// Keeps the reason phrase of the last status line; a new status line (after a redirect or an
// interim answer) starts the answer afresh.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* user) {
    Active& active = *static_cast<Active*>(user);
    std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        active.body.clear();
        active.reason.clear();
        std::size_t code = line.find(' ');
        std::size_t text = code == std::string_view::npos ? code : line.find(' ', code + 1);
        if (text != std::string_view::npos) {
            std::string_view reason = line.substr(text + 1);
            while (!reason.empty() &&
                   (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' ')) {
                reason.remove_suffix(1);
            }
            active.reason = reason;
        }
    }
    return bytes;
}

WebResponse Outcome(Active& active, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &status);
    if (active.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return Failure("The answer is larger than " + std::to_string(active.maxBodyBytes) + " bytes", status);
    }
    if (code != CURLE_OK) {
        std::string error = curl_easy_strerror(code);
        if (active.errorText[0] != '\0') {
            error += std::string(": ") + active.errorText;
        }
        return Failure(std::move(error), status);
    }
    WebResponse response;
    response.statusCode = status;
    response.body = std::move(active.body);
    response.succeeded = status >= 200 && status < 300;
    if (!response.succeeded) {
        response.error = "HTTP " + std::to_string(status);
        if (!active.reason.empty()) {
            response.error += " " + active.reason;
        }
    }
    return response;
}

// libcurl's compiled-in certificate bundle file and hashed certificate folder; either may be empty.
struct SystemTrust {
    std::string bundle;
    std::string folder;
};

SystemTrust SystemCertificateLocations() {
    SystemTrust trust;
    CURL* probe = curl_easy_init();
    if (probe == nullptr) {
        return trust;
    }
    char* path = nullptr;
    if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &path) == CURLE_OK && path != nullptr) {
        trust.bundle = path;
    }
    path = nullptr;
    if (curl_easy_getinfo(probe, CURLINFO_CAPATH, &path) == CURLE_OK && path != nullptr) {
        trust.folder = path;
    }
    curl_easy_cleanup(probe);
    return trust;
}

} // namespace

CurlWebClient::CurlWebClient(CurlWebClientOptions options)
    : options(std::move(options)), mailbox(std::make_shared<Mailbox>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    SystemTrust system = SystemCertificateLocations();
    const std::string& extra = this->options.extraCaFile;
    if (extra.empty()) {
        // The bundle alone: curl then builds its certificate store once and keeps it for every
        // later connection, where the folder would make it read the bundle again for each one.
        trust.bundle = system.bundle;
    } else if (!std::filesystem::is_regular_file(extra)) {
        Log::Error("[CurlWebClient] Cannot read the certificate file {}; only the system's certificates are "
                   "trusted",
                   extra);
        trust.bundle = system.bundle;
    } else if (!system.folder.empty() && std::filesystem::is_directory(system.folder)) {
        // The system's certificates from the folder, where they are looked up only as needed.
        trust.bundle = extra;
        trust.folder = system.folder;
    } else {
        std::string bundle = FileSystem::ReadText(system.bundle, 16 * 1024 * 1024).value_or("");
        trust.certificates = bundle + "\n" + FileSystem::ReadText(extra, 16 * 1024 * 1024).value_or("");
    }
    mailbox->multi = curl_multi_init();
    worker = std::thread([this] { Run(); });
}

CurlWebClient::~CurlWebClient() {
    {
        std::lock_guard lock(mailbox->mutex);
        mailbox->stopping = true;
        curl_multi_wakeup(mailbox->multi);
    }
    worker.join();
    curl_multi_cleanup(mailbox->multi);
    mailbox->multi = nullptr;
    curl_global_cleanup();
}

std::unique_ptr<WebRequest> CurlWebClient::Get(const std::string& url, std::chrono::milliseconds timeout) {
    auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    transfer->timeout = timeout;
    if (timeout.count() <= 0) {
        Log::Error("[CurlWebClient] Get {}: the timeout must be positive, not {} ms", url, timeout.count());
        transfer->Finish(Failure("Invalid timeout"));
        return std::make_unique<CurlWebRequest>(nullptr, std::move(transfer));
    }
    mailbox->Post(&Mailbox::toStart, transfer);
    return std::make_unique<CurlWebRequest>(mailbox, std::move(transfer));
}

void CurlWebClient::Run() {
    CURLM* multi = mailbox->multi;
    std::unordered_map<Transfer*, std::unique_ptr<Active>> active;

    auto start = [&](const std::shared_ptr<Transfer>& transfer) {
        auto record = std::make_unique<Active>();
        record->transfer = transfer;
        record->maxBodyBytes = options.maxBodyBytes;
        CURL* easy = curl_easy_init();
        if (easy == nullptr) {
            transfer->Finish(Failure("Could not start the request"));
            return;
        }
        record->easy = easy;
        long total = static_cast<long>(transfer->timeout.count());
        long connect = static_cast<long>(std::min(options.connectTimeout, transfer->timeout).count());
        curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, record.get());
        // No signals from a worker thread, and no waiting for a lookup thread when a transfer is
        // dropped: the resolver is left to finish on its own.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, total);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connect);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Hueset/" HUESET_VERSION);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!trust.certificates.empty()) {
            // The text outlives every transfer: the worker ends before the client lets go of it.
            curl_blob blob{trust.certificates.data(), trust.certificates.size(), CURL_BLOB_NOCOPY};
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        } else {
            curl_easy_setopt(easy, CURLOPT_CAINFO, trust.bundle.empty() ? nullptr : trust.bundle.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_CAPATH, trust.folder.empty() ? nullptr : trust.folder.c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, record->errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, record.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, record.get());
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            transfer->Finish(Failure("Could not start the request"));
            return;
        }
        active.emplace(transfer.get(), std::move(record));
    };
    auto drop = [&](Transfer* transfer) -> std::unique_ptr<Active> {
        auto found = active.find(transfer);
        if (found == active.end()) {
            return nullptr;
        }
        std::unique_ptr<Active> record = std::move(found->second);
        active.erase(found);
        curl_multi_remove_handle(multi, record->easy);
        return record;
    };

    std::vector<std::shared_ptr<Transfer>> starts;
    std::vector<std::shared_ptr<Transfer>> cancels;
    while (true) {
        bool stopping = false;
        {
            std::lock_guard lock(mailbox->mutex);
            starts.swap(mailbox->toStart);
            cancels.swap(mailbox->toCancel);
            stopping = mailbox->stopping;
        }
        // Starts first: a request released right after it was sent has both in this batch, and
        // its transfer is then dropped before it has touched the network.
        for (const std::shared_ptr<Transfer>& transfer : starts) {
            start(transfer);
        }
        starts.clear();
        for (const std::shared_ptr<Transfer>& transfer : cancels) {
            if (std::unique_ptr<Active> record = drop(transfer.get())) {
                curl_easy_cleanup(record->easy);
            }
        }
        cancels.clear();
        if (stopping) {
            break;
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Active* record = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &record);
            CURLcode code = message->data.result;
            std::unique_ptr<Active> finished = drop(record->transfer.get());
            finished->transfer->Finish(Outcome(*finished, code));
            curl_easy_cleanup(finished->easy);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Posts from here on finish at once; what was queued or in flight ends as a failure.
    {
        std::lock_guard lock(mailbox->mutex);
        mailbox->closed = true;
        starts.swap(mailbox->toStart);
    }
    for (const std::shared_ptr<Transfer>& transfer : starts) {
        transfer->Finish(Failure("The web client has shut down"));
    }
    while (!active.empty()) {
        std::unique_ptr<Active> record = drop(active.begin()->first);
        record->transfer->Finish(Failure("The web client has shut down"));
        curl_easy_cleanup(record->easy);
    }
}

} // namespace Tovan
