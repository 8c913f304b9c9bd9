#pragma once
// The web build's HTTP client on the browser's own transfers (emscripten's Fetch API): the
// browser runs every request at once; each finished answer waits in a queue until the next
// Update hands it to its callback, so callbacks never run inside Get. The page's origin
// rules apply: a server of another origin must allow it (CORS), or the answer is a network
// error. Destroying the client drops the answers still to come; those callbacks are not
// called. Reachability follows navigator.onLine (cellular when the browser says so).

#include <cstdint>
#include <map>
#include <vector>

#include "platform/services/http.h"

struct emscripten_fetch_t;

namespace platform {

class FetchHttpClient final : public IHttpClient {
public:
    FetchHttpClient() = default;
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void Get(HttpRequest request, HttpCallback callback) override;
    NetworkReachability Reachability() const override;
    void Update(float dt) override;
    size_t PendingCount() const { return m_pending.size(); }

private:
    struct Pending {
        HttpRequest request;
        HttpCallback callback;
        double startedMs = 0;
        void* fetch = nullptr;  // emscripten_fetch_t*, closed once it answers
    };
    struct Done {
        uint64_t id;
        HttpResponse response;
    };
    static void OnAnswer(emscripten_fetch_t* fetch);
    void Finish(uint64_t id, HttpResponse response);

    std::map<uint64_t, Pending> m_pending;
    std::vector<Done> m_done;
    uint64_t m_nextId = 0;
};

}  // namespace platform
