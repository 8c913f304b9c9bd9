#pragma once
// HTTP client for tests and the headless driver: answers come from routes the test sets up,
// after a scripted latency in Update time, with the same time-limit, size-cap and address
// rules as the real client. Every request is recorded.

#include <map>
#include <string>
#include <vector>

#include "platform/services/http.h"

namespace platform {

class ScriptedHttpClient final : public IHttpClient {
public:
    // The answer for `url`; it arrives after `latencySeconds` (past the time limit: Timeout).
    void Route(std::string url, HttpResponse response, float latencySeconds = 0.0f);
    // An address whose server accepts the connection and never answers.
    void RouteSilent(std::string url);
    void SetReachability(NetworkReachability reachability) { m_reachability = reachability; }

    void Get(HttpRequest request, HttpCallback callback) override;
    NetworkReachability Reachability() const override { return m_reachability; }
    void Update(float dt) override;

    const std::vector<HttpRequest>& Requests() const { return m_requests; }
    size_t PendingCount() const { return m_pending.size(); }

private:
    struct RouteEntry {
        HttpResponse response;
        float latency = 0.0f;
        bool silent = false;
    };
    struct Pending {
        HttpRequest request;
        HttpCallback callback;
        HttpResponse response;
        float remaining = 0.0f;  // Update time until the answer is handed over
        bool fresh = true;       // issued since the last Update: never answered before the next one
    };

    std::map<std::string, RouteEntry> m_routes;
    std::vector<Pending> m_pending;
    std::vector<HttpRequest> m_requests;
    NetworkReachability m_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace platform
