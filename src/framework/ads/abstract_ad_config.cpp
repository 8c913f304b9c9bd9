#include "framework/ads/abstract_ad_config.h"

namespace skrivo {

void AbstractAdConfig::Describe(platform::FieldList<AbstractAdConfig>& fields) {
    fields.Add("m_interstitialTimeout", &AbstractAdConfig::m_interstitialTimeout)
        .Remote("interstitial_timeout");
    fields.Add("m_interstitialReloadTimeoutSec", &AbstractAdConfig::m_interstitialReloadTimeoutSec);
    fields.Add("m_interstitialReloadMaxAttempts", &AbstractAdConfig::m_interstitialReloadMaxAttempts);
}

}  // namespace skrivo
