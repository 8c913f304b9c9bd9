#pragma once
// Settings of the geolocation lookup, read from the configuration asset "Geo/IpApiConfig".
// The service's address is empty by default: the lookup is then skipped at once. The lookup
// never holds start-up longer than m_timeoutSeconds (at most 3 s), and an answer longer than
// m_maxAnswerBytes counts as a failure.

#include <cstdint>
#include <string>

#include "platform/templates/fields.h"

namespace skrivo {

class IpApiConfig {
public:
    static constexpr const char* kAssetName = "Geo/IpApiConfig";
    static constexpr float kLongestTimeoutSeconds = 3.0f;

    // An http:// or https:// address answering a GET with {"country": ..., "cc": ...}.
    std::string m_url;
    float m_timeoutSeconds = 2.5f;
    int32_t m_maxAnswerBytes = 16 * 1024;

    // The time limit inside 0.1 .. kLongestTimeoutSeconds.
    float TimeoutSeconds() const;
    // The size cap, at least 1 byte.
    size_t MaxAnswerBytes() const;

    static void Describe(platform::FieldList<IpApiConfig>& fields);
};

}  // namespace skrivo
