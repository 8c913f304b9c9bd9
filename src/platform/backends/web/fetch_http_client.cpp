/*
 * Sends GET requests through emscripten's Fetch API and hands the answers back from Update. Get
 * stores the request under a fresh id and starts the transfer with a heap-allocated ticket.
 * OnAnswer turns the finished transfer into a response, and Finish queues it. Update then empties
 * the queue and runs the callbacks, so even an address rejected at once is reported there. A
 * file-wide map of requests in flight tells OnAnswer whether the client behind a ticket still
 * exists.
 */
#include "platform/backends/web/fetch_http_client.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "platform/core/format.h"

namespace platform {

namespace {

// clang-format off
// 0 offline, 1 on a cellular connection, 2 on any other.
EM_JS(int, skrivo_network_state, (), {
    if (typeof navigator === "undefined" || navigator.onLine === false) return 0;
    var connection = navigator.connection;
    return connection && connection.type === "cellular" ? 1 : 2;
});
// clang-format on

// The answers of a client that is gone have nobody to go to; a live one is found by its id.
std::map<uint64_t, FetchHttpClient*>& LiveClients() {
    static std::map<uint64_t, FetchHttpClient*> clients;
    return clients;
}

// Travels through the transfer's userData. The client pointer may outlive its client, so OnAnswer
// compares it with the live map before following it.
struct Ticket {
    FetchHttpClient* client;
    uint64_t id;
};

}  // namespace

FetchHttpClient::~FetchHttpClient() {
    // A null fetch marks a request that was answered or never sent, so there is no transfer to
    // close for it.
    for (auto& [id, pending] : m_pending) {
        LiveClients().erase(id);
        // Closing a transfer still running cancels it: its callbacks do not come.
        if (!pending.fetch) continue;
        auto* fetch = static_cast<emscripten_fetch_t*>(pending.fetch);
        delete static_cast<Ticket*>(fetch->userData);
        emscripten_fetch_close(fetch);
    }
}

// Ids start at 1 and grow by one per call, rejected requests included, so an id is not reused
// within a client.
void FetchHttpClient::Get(HttpRequest request, HttpCallback callback) {
    request = SanitizeRequest(std::move(request));
    uint64_t id = ++m_nextId;
    if (!IsHttpUrl(request.url)) {
        HttpResponse response;
        response.error = HttpError::InvalidUrl;
        // The message is built before the next line moves the request, and its url, away.
        response.message = Format("'{0}' is not an http:// or https:// address", request.url);
        // Stored like a sent request, because Update looks the callback up in m_pending and skips
        // ids it cannot find there.
        m_pending[id] = Pending{std::move(request), std::move(callback)};
        Finish(id, std::move(response));
        return;
    }
    // A std::map reference stays valid while other entries come and go. From here on the request
    // is read through pending, as the parameter is moved from.
    Pending& pending = m_pending[id];
    pending.request = std::move(request);
    pending.callback = std::move(callback);
    pending.startedMs = emscripten_get_now();

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Seconds become whole milliseconds: 2.5 gives 2500.
    attr.timeoutMSecs = static_cast<unsigned long>(pending.request.timeoutSeconds * 1000.0f);
    attr.onsuccess = &FetchHttpClient::OnAnswer;
    attr.onerror = &FetchHttpClient::OnAnswer;
    attr.userData = new Ticket{this, id};
    // Registered before the transfer starts, so the answer finds its client.
    LiveClients()[id] = this;
    pending.fetch = emscripten_fetch(&attr, pending.request.url.c_str());
}

void FetchHttpClient::OnAnswer(emscripten_fetch_t* fetch) {
    auto* ticket = static_cast<Ticket*>(fetch->userData);
    auto live = LiveClients().find(ticket->id);
    if (live == LiveClients().end() || live->second != ticket->client) {
        delete ticket;
        emscripten_fetch_close(fetch);
        return;
    }
    // Only now is the client known to exist. The id is copied out before the ticket that holds it
    // is deleted.
    FetchHttpClient& client = *ticket->client;
    uint64_t id = ticket->id;
    delete ticket;
    LiveClients().erase(live);

    Pending& pending = client.m_pending[id];
    // Cleared so that the destructor does not close this transfer a second time while the answer
    // waits for Update.
    pending.fetch = nullptr;
    HttpResponse response;
    response.status = fetch->status;
    // The 0.05 s added below allows for a timer that fires slightly early: with a limit of 10 s, a
    // failure after 9.96 s counts as a timeout, one after 9.9 s as a network error.
    const double elapsedSeconds = (emscripten_get_now() - pending.startedMs) / 1000.0;
    if (fetch->status == 0) {
        // The browser says no more than "it failed": a spent time limit is the one case told apart.
        bool timedOut = elapsedSeconds + 0.05 >= pending.request.timeoutSeconds;
        response.error = timedOut ? HttpError::Timeout : HttpError::Network;
        response.message = timedOut ? Format("no answer within {0} s", pending.request.timeoutSeconds)
                                    : std::string(
                                          "the request failed (offline, refused, or not allowed "
                                          "across origins)");
    } else if (fetch->status < 200 || fetch->status > 299) {
        response.error = HttpError::HttpStatus;
        response.message = Format("the server answered {0}", fetch->status);
    } else if (fetch->numBytes > pending.request.maxBytes) {
        response.error = HttpError::TooLarge;
        response.message = Format("the answer is longer than {0} bytes", pending.request.maxBytes);
    } else {
        // Copies the bytes, since closing the transfer below frees its data.
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    client.Finish(id, std::move(response));
}

void FetchHttpClient::Finish(uint64_t id, HttpResponse response) {
    m_done.push_back(Done{id, std::move(response)});
}

void FetchHttpClient::Update(float) {
    // The queue is swapped out first, so a callback may call Get: an answer queued meanwhile lands
    // in m_done for the next Update and does not disturb this loop.
    std::vector<Done> done;
    done.swap(m_done);
    for (Done& d : done) {
        auto it = m_pending.find(d.id);
        if (it == m_pending.end()) continue;
        // The callback is moved out and the entry erased before the call, so PendingCount no
        // longer includes this request while its callback runs.
        HttpCallback callback = std::move(it->second.callback);
        m_pending.erase(it);
        if (callback) callback(d.response);
    }
}

// Asks the browser anew on each call. Where it does not report a connection type, an online page
// counts as the local network.
NetworkReachability FetchHttpClient::Reachability() const {
    switch (skrivo_network_state()) {
        case 0:
            return NetworkReachability::NotReachable;
        case 1:
            return NetworkReachability::ReachableViaCarrierData;
        default:
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
}

}  // namespace platform
