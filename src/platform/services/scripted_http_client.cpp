/*
 * Plays an HTTP client from prepared answers, without a network. Get decides the outcome at once
 * from the routes and the current reachability and queues it with a delay; Update counts the
 * delays down and runs the callbacks. Changing a route afterwards does not alter requests already
 * queued.
 */
#include "platform/services/scripted_http_client.h"

#include <utility>

#include "platform/core/format.h"

namespace platform {

void ScriptedHttpClient::Route(std::string url, HttpResponse response, float latencySeconds) {
    m_routes[std::move(url)] =
        RouteEntry{std::move(response), latencySeconds > 0.0f ? latencySeconds : 0.0f, false};
}

void ScriptedHttpClient::RouteSilent(std::string url) {
    m_routes[std::move(url)] = RouteEntry{{}, 0.0f, true};
}

void ScriptedHttpClient::Get(HttpRequest request, HttpCallback callback) {
    request = SanitizeRequest(std::move(request));
    // Recorded after sanitizing and before any check, so requests that fail are listed too.
    m_requests.push_back(request);
    Pending pending{request, std::move(callback), {}, 0.0f, true};
    HttpResponse& answer = pending.response;
    if (!IsHttpUrl(request.url)) {
        answer = {HttpError::InvalidUrl, 0, {}, Format("'{0}' is not an http or https address", request.url)};
    } else if (m_reachability == NetworkReachability::NotReachable) {
        answer = {HttpError::Network, 0, {}, "the network is not reachable"};
    } else if (auto route = m_routes.find(request.url); route == m_routes.end()) {
        answer = {HttpError::Network, 0, {}, Format("could not connect to {0}", request.url)};
    } else if (route->second.silent || route->second.latency > request.timeoutSeconds) {
        answer = {HttpError::Timeout, 0, {}, Format("no answer within {0} s", request.timeoutSeconds)};
        // The timeout is reported only once the limit has run down, as with a real wait. A latency
        // equal to the limit still gets its answer.
        pending.remaining = request.timeoutSeconds;
    } else {
        answer = route->second.response;
        pending.remaining = route->second.latency;
        if (answer.Ok() && (answer.status < 200 || answer.status > 299)) {
            // A route that sets neither an error nor a status counts as 200; one with status 404
            // and no error becomes HttpStatus with an empty body.
            if (answer.status == 0) {
                answer.status = 200;
            } else {
                answer = {HttpError::HttpStatus,
                          answer.status,
                          {},
                          Format("the server answered {0}", answer.status)};
            }
        }
        if (answer.body.size() > request.maxBytes) {
            answer = {HttpError::TooLarge,
                      answer.status,
                      {},
                      Format("the answer is longer than {0} bytes", request.maxBytes)};
        }
    }
    m_pending.push_back(std::move(pending));
}

void ScriptedHttpClient::Update(float dt) {
    std::vector<Pending> ready;
    for (size_t i = 0; i < m_pending.size();) {
        Pending& p = m_pending[i];
        // The first Update after Get does not count its dt, which covers time before the request.
        // With a latency of 0.5 and steps of 0.25 the answer comes on the third Update.
        if (p.fresh) {
            p.fresh = false;
        } else if (dt > 0.0f) {
            p.remaining -= dt;
        }
        if (p.remaining <= 0.0f) {
            // Moved out before any callback runs, because a Get inside a callback appends to
            // m_pending and could invalidate the reference p. The index stays put, as the erase
            // brings the next entry to it.
            ready.push_back(std::move(p));
            m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Callbacks may issue new requests; they are answered from the next Update on.
    for (Pending& p : ready) {
        if (p.callback) p.callback(p.response);
    }
}

}  // namespace platform
