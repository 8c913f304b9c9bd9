#pragma once
// The desktop HTTP client on libcurl: one worker thread runs every transfer at once (curl's
// multi interface); finished answers wait in a queue until the main thread's next Update
// hands them to their callbacks. Only http and https are spoken, redirects included, and
// certificates are checked. Destroying the client cancels what is still running; those
// callbacks are not called.

#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/http.h"

namespace platform {

class CurlHttpClient final : public IHttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(HttpRequest request, HttpCallback callback) override;
    NetworkReachability Reachability() const override;
    void Update(float dt) override;

    size_t PendingCount() const { return m_callbacks.size(); }

private:
    struct Job {
        uint64_t id;
        HttpRequest request;
    };
    struct Done {
        uint64_t id;
        HttpResponse response;
    };

    void Run();
    void Finish(uint64_t id, HttpResponse response);

    std::map<uint64_t, HttpCallback> m_callbacks;  // main thread only
    uint64_t m_nextId = 0;

    std::mutex m_mutex;
    std::vector<Job> m_jobs;
    std::vector<Done> m_done;
    bool m_stopping = false;
    void* m_multi = nullptr;  // CURLM*; only the worker drives it, others may only wake it
    std::thread m_worker;
};

// Whether any network interface other than loopback is up with an address.
NetworkReachability DesktopNetworkReachability();

}  // namespace platform
