/*
 * Fetches http and https addresses with libcurl without blocking the thread that asks. Get files
 * the callback under a new id and queues a job; the worker in Run turns jobs into curl handles,
 * drives them together and passes the results to Finish; Update then calls the callbacks. The
 * mutex guards the job queue, the finished list and the stop flag, but not the callback map, so
 * Get and Update belong on the same thread.
 */
#include "platform/backends/desktop/http/curl_http_client.h"

#include <curl/curl.h>

#include <cmath>
#include <memory>

#include "platform/core/format.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// What one download needs while it runs. Curl holds raw pointers to this object and to its error
// buffer, so it must not move; Run therefore keeps it behind a unique_ptr.
struct Transfer {
    uint64_t id = 0;
    size_t maxBytes = 0;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

// Curl calls this for each piece of the body. With maxBytes 100 and 90 bytes held, a piece of 10
// still fits; a piece of 20 would make 110, so none of it is kept and the transfer ends.
size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // anything but `bytes` makes curl abort the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

HttpResponse ResponseOf(CURL* easy, CURLcode code, Transfer& transfer, const HttpRequest& request) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Curl's own message is the more exact one, but it can be empty; the general text for the code
    // then stands in.
    std::string detail = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(code);
    // Tested before the code, because an abort by Write arrives as a plain write error and would
    // be reported as a network failure.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return {HttpError::TooLarge,
                int(status),
                {},
                Format("the answer is longer than {0} bytes", request.maxBytes)};
    }
    switch (code) {
        case CURLE_OK:
            break;
        case CURLE_OPERATION_TIMEDOUT:
            return {HttpError::Timeout,
                    int(status),
                    {},
                    Format("no answer within {0} s", request.timeoutSeconds)};
        case CURLE_UNSUPPORTED_PROTOCOL:
            return {HttpError::InvalidUrl, int(status), {}, detail};
        default:
            return {HttpError::Network, int(status), {}, detail};
    }
    // A transfer that worked for curl can still carry a refusal: a 404 ends here, and its body is
    // dropped.
    if (status < 200 || status > 299) {
        return {HttpError::HttpStatus, int(status), {}, Format("the server answered {0}", status)};
    }
    return {HttpError::None, int(status), std::move(transfer.body), {}};
}

// The caller owns the returned handle. Curl copies the URL, so the request may be moved
// afterwards; the Transfer is only pointed to.
CURL* MakeEasy(const HttpRequest& request, Transfer& transfer) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) return nullptr;
    auto timeoutMs = long(std::lround(request.timeoutSeconds * 1000.0f));
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps curl from using signals for its timeouts, which does not go together with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Stops early when the server announces its size; an answer of unannounced length is caught by
    // Write.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Skrivo");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    return easy;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    // Being static, the global setup runs once however many clients are made.
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (global == CURLE_OK) m_multi = curl_multi_init();
    if (m_multi == nullptr) {
        Log::Error("HTTP: libcurl could not be initialised; every request will fail");
        return;
    }
    m_worker = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    if (m_multi == nullptr) return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Gets the worker out of its poll at once; the join could otherwise wait for the poll's
    // timeout. The multi handle is freed only after the join, since Run uses it until then.
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    m_worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void CurlHttpClient::Get(HttpRequest request, HttpCallback callback) {
    request = SanitizeRequest(std::move(request));
    uint64_t id = ++m_nextId;
    // Filed before anything can finish. Requests refused below also go through Finish, so a
    // callback runs from Update and not from inside Get.
    m_callbacks[id] = std::move(callback);
    if (!IsHttpUrl(request.url)) {
        Finish(id,
               {HttpError::InvalidUrl, 0, {}, Format("'{0}' is not an http or https address", request.url)});
        return;
    }
    if (m_multi == nullptr) {
        Finish(id, {HttpError::Network, 0, {}, "the HTTP library is not available"});
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({id, std::move(request)});
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void CurlHttpClient::Finish(uint64_t id, HttpResponse response) {
    std::lock_guard lock(m_mutex);
    m_done.push_back({id, std::move(response)});
}

void CurlHttpClient::Update(float) {
    std::vector<Done> done;
    {
        std::lock_guard lock(m_mutex);
        // Taken out under the lock and handled without it, so that a callback may call Get, which
        // locks the same mutex.
        done.swap(m_done);
    }
    // Requests made by these callbacks are answered from the next Update on.
    for (Done& d : done) {
        auto it = m_callbacks.find(d.id);
        if (it == m_callbacks.end()) continue;
        HttpCallback callback = std::move(it->second);
        // Removed before the call, so that PendingCount no longer includes this request while its
        // callback runs.
        m_callbacks.erase(it);
        if (callback) callback(d.response);
    }
}

NetworkReachability CurlHttpClient::Reachability() const {
    return DesktopNetworkReachability();
}

void CurlHttpClient::Run() {
    auto* multi = static_cast<CURLM*>(m_multi);
    struct Running {
        std::unique_ptr<Transfer> transfer;
        HttpRequest request;
    };
    std::map<CURL*, Running> running;
    for (;;) {
        std::vector<Job> jobs;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) break;
            jobs.swap(m_jobs);
        }
        for (Job& job : jobs) {
            auto transfer = std::make_unique<Transfer>();
            transfer->id = job.id;
            transfer->maxBytes = job.request.maxBytes;
            CURL* easy = MakeEasy(job.request, *transfer);
            if (easy == nullptr || curl_multi_add_handle(multi, easy) != CURLM_OK) {
                if (easy != nullptr) curl_easy_cleanup(easy);
                Finish(job.id, {HttpError::Network, 0, {}, "the transfer could not be started"});
                continue;
            }
            running[easy] = Running{std::move(transfer), std::move(job.request)};
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Both fields are copied before the handle is removed, because the message may not be
            // read after that.
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            auto it = running.find(easy);
            curl_multi_remove_handle(multi, easy);
            if (it != running.end()) {
                Finish(it->second.transfer->id,
                       ResponseOf(easy, code, *it->second.transfer, it->second.request));
                running.erase(it);
            }
            curl_easy_cleanup(easy);
        }
        // Sleeps until a socket is ready, a wakeup arrives or 1000 ms pass. A wakeup sent just
        // before this call is not lost: it makes the poll return at once.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Reached when stopping. The handles must leave the multi handle before the destructor frees
    // it.
    for (auto& [easy, transfer] : running) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
}

}  // namespace platform
