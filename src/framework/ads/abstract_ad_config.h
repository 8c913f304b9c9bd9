#pragma once
// Tuning of an ad-network adapter: the interstitial cool-down (remotely tunable under
// "interstitial_timeout") and how a failed interstitial is reloaded. A concrete adapter's
// configuration derives from it and lists these fields with fields.Inherit<AbstractAdConfig>().

#include <cstdint>

#include "platform/templates/fields.h"
#include "player_data/remote_config.h"

namespace skrivo {

class AbstractAdConfig : public RemoteConfig {
public:
    float InterstitialTimeout() const { return m_interstitialTimeout; }
    int32_t InterstitialReloadTimeoutSec() const { return m_interstitialReloadTimeoutSec; }
    int32_t IntersitialReloadMaxAttempts() const { return m_interstitialReloadMaxAttempts; }

    static void Describe(platform::FieldList<AbstractAdConfig>& fields);

    // Seconds.
    float m_interstitialTimeout = 30.0f;
    int32_t m_interstitialReloadTimeoutSec = 5;
    int32_t m_interstitialReloadMaxAttempts = 100;
};

// The configuration of PublisherAdsManager, read from the asset "Ads/PublisherAdConfig".
class PublisherAdConfig final : public AbstractAdConfig {
public:
    static constexpr const char* kAssetName = "Ads/PublisherAdConfig";

    static void Describe(platform::FieldList<PublisherAdConfig>& fields) {
        fields.Inherit<AbstractAdConfig>();
    }
    const platform::FieldSet& ConfigFields() const override {
        return platform::FieldSet::Of<PublisherAdConfig>();
    }
    void* ConfigOwner() override { return this; }
};

}  // namespace skrivo
