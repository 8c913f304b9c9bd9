/*
 * Collects the failure details in a local parameter set and moves it into a custom analytics
 * event; TarselAdsProxy reports its not-ready refusals this way.
 */
#include "framework/ads/ads_interface.h"

namespace skrivo {

void OnAdFailedEvent(IAnalytics& analytics, std::string_view eventName, const std::string& errorCode,
                     const std::string& placement) {
    AnalyticsParameters parameters;
    parameters.Set("fail_reason", errorCode);
    if (!placement.empty()) {
        parameters.Set("placement", placement);
    }
    analytics.CustomEvent(eventName, std::move(parameters));
}

}  // namespace skrivo
