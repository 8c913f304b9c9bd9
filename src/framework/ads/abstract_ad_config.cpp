/*
 * Describes the interstitial tuning values to the field system and repairs unusable ones. Validate
 * works on the values already in the object, so it belongs after they have been filled in and
 * before the ad manager builds timers from them.
 */
#include "framework/ads/abstract_ad_config.h"

#include <cmath>

#include "platform/core/log.h"

namespace skrivo {

void AbstractAdConfig::Describe(platform::FieldList<AbstractAdConfig>& fields) {
    // Only this value is given a remote key; the two reload values are plain fields.
    fields.Add("m_interstitialTimeout", &AbstractAdConfig::m_interstitialTimeout)
        .Remote("interstitial_timeout");
    fields.Add("m_interstitialReloadTimeoutSec", &AbstractAdConfig::m_interstitialReloadTimeoutSec);
    fields.Add("m_interstitialReloadMaxAttempts", &AbstractAdConfig::m_interstitialReloadMaxAttempts);
}

}  // namespace skrivo

namespace skrivo {

void AbstractAdConfig::Validate(std::string_view source) {
    // The isfinite test is needed because NaN < 0 is false, so NaN would pass the sign check
    // alone; it also rejects infinity. Zero is accepted and means practically no cool-down.
    if (!std::isfinite(m_interstitialTimeout) || m_interstitialTimeout < 0.0f) {
        platform::Log::Error("{0}: m_interstitialTimeout {1} is not a duration; {2} s is used", source,
                             m_interstitialTimeout, kDefaultInterstitialTimeout);
        m_interstitialTimeout = kDefaultInterstitialTimeout;
    }
    if (m_interstitialReloadTimeoutSec < 0) {
        platform::Log::Error("{0}: m_interstitialReloadTimeoutSec {1} is not a duration; {2} s is used",
                             source, m_interstitialReloadTimeoutSec, kDefaultInterstitialReloadTimeoutSec);
        m_interstitialReloadTimeoutSec = kDefaultInterstitialReloadTimeoutSec;
    }
    // Zero is kept and turns reloading off: the manager compares 0 attempts with a maximum of 0
    // and stops at the first failed load. A value of -1 becomes 100.
    if (m_interstitialReloadMaxAttempts < 0) {
        platform::Log::Error("{0}: m_interstitialReloadMaxAttempts {1} is not a count; {2} is used", source,
                             m_interstitialReloadMaxAttempts, kDefaultInterstitialReloadMaxAttempts);
        m_interstitialReloadMaxAttempts = kDefaultInterstitialReloadMaxAttempts;
    }
}

}  // namespace skrivo
