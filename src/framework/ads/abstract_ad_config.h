#pragma once
// Tuning of an ad-network adapter: the interstitial cool-down (remotely tunable under
// "interstitial_timeout") and how a failed interstitial is reloaded. A concrete adapter's
// configuration derives from it and lists these fields with fields.Inherit<AbstractAdConfig>().

#include <cstdint>
#include <string_view>

#include "platform/templates/fields.h"
#include "player_data/remote_config.h"

namespace skrivo {

class AbstractAdConfig : public RemoteConfig {
public:
    float InterstitialTimeout() const { return m_interstitialTimeout; }
    int32_t InterstitialReloadTimeoutSec() const { return m_interstitialReloadTimeoutSec; }
    int32_t IntersitialReloadMaxAttempts() const { return m_interstitialReloadMaxAttempts; }

    static void Describe(platform::FieldList<AbstractAdConfig>& fields);

    // Puts back the default of every value that is no duration or count (negative, not a
    // number), with one logged error each naming `source`.
    void Validate(std::string_view source);

    static constexpr float kDefaultInterstitialTimeout = 30.0f;
    static constexpr int32_t kDefaultInterstitialReloadTimeoutSec = 5;
    static constexpr int32_t kDefaultInterstitialReloadMaxAttempts = 100;

    // Seconds.
    float m_interstitialTimeout = kDefaultInterstitialTimeout;
    int32_t m_interstitialReloadTimeoutSec = kDefaultInterstitialReloadTimeoutSec;
    int32_t m_interstitialReloadMaxAttempts = kDefaultInterstitialReloadMaxAttempts;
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
