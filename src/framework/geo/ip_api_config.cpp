/*
 * Limits the lookup's settings as they are read, leaving the stored fields as loaded.
 */
#include "framework/geo/ip_api_config.h"

#include <algorithm>
#include <cmath>

namespace skrivo {

float IpApiConfig::TimeoutSeconds() const {
    // NaN compares false with both limits, so clamp would let it through.
    if (!std::isfinite(m_timeoutSeconds)) {
        return kLongestTimeoutSeconds;
    }
    return std::clamp(m_timeoutSeconds, 0.1f, kLongestTimeoutSeconds);
}

size_t IpApiConfig::MaxAnswerBytes() const {
    // Raised before the cast, as a negative value would become a huge size_t.
    return static_cast<size_t>(std::max<int32_t>(m_maxAnswerBytes, 1));
}

void IpApiConfig::Describe(platform::FieldList<IpApiConfig>& fields) {
    fields.Add("m_url", &IpApiConfig::m_url);
    fields.Add("m_timeoutSeconds", &IpApiConfig::m_timeoutSeconds);
    fields.Add("m_maxAnswerBytes", &IpApiConfig::m_maxAnswerBytes);
}

}  // namespace skrivo
