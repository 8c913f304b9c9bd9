/*
 * Screens URLs for HTTP and HTTPS, brings request limits into a usable range and names the error
 * codes. The URL check covers the scheme, the characters and the host part; it does not validate
 * the port or path.
 */
#include "platform/services/http.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform {

const char* ToString(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "None";
        case HttpError::InvalidUrl:
            return "InvalidUrl";
        case HttpError::Timeout:
            return "Timeout";
        case HttpError::TooLarge:
            return "TooLarge";
        case HttpError::Network:
            return "Network";
        case HttpError::HttpStatus:
            return "HttpStatus";
    }
    return "Unknown";
}

bool IsHttpUrl(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            // Only the URL side is lowered, so the prefixes must be written in lower case.
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    size_t hostStart;
    if (startsWith("https://")) {
        hostStart = 8;
    } else if (startsWith("http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        // Refuses spaces, control characters and DEL anywhere in the URL; bytes from 0x80 up pass.
        if (u <= 0x20 || u == 0x7F) return false;
    }
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string_view authority =
        url.substr(hostStart, hostEnd == std::string_view::npos ? url.npos : hostEnd - hostStart);
    // Credentials in the address would travel in the clear and be logged: not accepted.
    if (authority.find('@') != std::string_view::npos) return false;
    if (authority.empty()) return false;
    // An IPv6 literal in brackets contains colons, so the port split below would cut it short.
    if (authority.front() == '[')
        return authority.find(']') != std::string_view::npos && authority.size() > 2;
    // With no colon the whole authority is the host; ":80" leaves an empty host and is refused.
    std::string_view host = authority.substr(0, authority.find(':'));
    return !host.empty();
}

HttpRequest SanitizeRequest(HttpRequest request) {
    // Tested before the clamp because NaN would pass through it unchanged. Zero, negative and
    // infinite timeouts also become 10 seconds, while 500 is cut to 120.
    if (!std::isfinite(request.timeoutSeconds) || request.timeoutSeconds <= 0.0f) {
        request.timeoutSeconds = 10.0f;
    }
    request.timeoutSeconds = std::clamp(request.timeoutSeconds, 0.1f, 120.0f);
    if (request.maxBytes == 0) request.maxBytes = 1024 * 1024;
    return request;
}

}  // namespace platform
