#pragma once
// The ad manager over the publisher's advertising SDK (platform::IPublisherAds): in the
// desktop and web builds that is the engine's simulated SDK, whose breaks the AdBreakScreen
// draws. The SDK has no readiness query, so a video counts as available until a request
// comes back unfilled; it is then unavailable for kRewardedRetrySeconds, after which the
// next request asks the SDK again.

#include <memory>

#include "framework/ads/abstract_ad_manager.h"
#include "platform/services/channel_sdk.h"
#include "platform/services/publisher_ads.h"

namespace skrivo {

class PublisherAdsManager final : public AbstractAdManager {
public:
    static constexpr float kRewardedRetrySeconds = 5.0f;
    // The place the framework's videos are shown with when the caller names none.
    static constexpr const char* kDefaultPlace = "framework";

    // Takes what the base takes, the platform::IPublisherAds and, when bound, the
    // platform::IChannelSdk that shows banners.
    void Inject(platform::Container& container);

    void HideBanner() override;

    using AbstractAdManager::ShowInterstitial;

protected:
    void ShowRewardedVideo() override;
    void ShowInterstitial() override;
    void ShowBanner() override;
    void LoadInterstitial() override;
    void LoadBanner() override;
    bool IsRewardedVideoReady() const override { return m_rewardedAvailable && !m_rewardedShowing; }
    bool IsInterstitialReady() const override { return !m_interstitialShowing; }
    void OnInitialize() override;

private:
    void OnRewardedStatus(platform::RewardedVideoStatus status);
    void OnInterstitialStatus(platform::InterstitialStatus status);

    std::shared_ptr<platform::IPublisherAds> m_publisherAds;
    std::shared_ptr<platform::IChannelSdk> m_channelSdk;
    std::shared_ptr<platform::Scheduler> m_timers;
    platform::ScheduleHandle m_retryTimer;
    bool m_rewardedAvailable = true;
    bool m_rewardedShowing = false;
    bool m_interstitialShowing = false;
};

}  // namespace skrivo
