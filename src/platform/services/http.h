#pragma once
// One-shot HTTP GET with a time limit and a cap on the answer's size, plus the device's
// network reachability. Answers come back through the callback from a later Update on the
// main thread, never from inside Get; each callback runs exactly once.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct HttpRequest {
    std::string url;
    float timeoutSeconds = 10.0f;
    size_t maxBytes = 1024 * 1024;
};

enum class HttpError {
    None,
    InvalidUrl,  // not an http:// or https:// address
    Timeout,     // the time limit passed before the whole answer arrived
    TooLarge,    // the answer is longer than maxBytes
    Network,     // no connection, name lookup failed, transfer broken...
    HttpStatus,  // the server answered with a status outside 200..299
};

const char* ToString(HttpError error);

struct HttpResponse {
    HttpError error = HttpError::None;
    int status = 0;       // the HTTP status when the server answered
    std::string body;     // the answer's bytes; empty unless Ok()
    std::string message;  // what went wrong, for the log
    bool Ok() const { return error == HttpError::None; }
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierData, ReachableViaLocalAreaNetwork };

using HttpCallback = std::function<void(const HttpResponse&)>;

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual void Get(HttpRequest request, HttpCallback callback) = 0;
    virtual NetworkReachability Reachability() const = 0;
    bool HasInternet() const { return Reachability() != NetworkReachability::NotReachable; }
    // Hands finished answers to their callbacks; call once per frame, at its start.
    virtual void Update(float dt) = 0;
};

// True for an absolute http:// or https:// address with a host and without spaces or
// control characters; the scheme's case does not matter.
bool IsHttpUrl(std::string_view url);

// The request with a time limit inside 0.1..120 s (10 s when unset or not a number) and a
// size cap of at least one byte (1 MiB when 0).
HttpRequest SanitizeRequest(HttpRequest request);

}  // namespace platform
