#pragma once
// The one advertising service that modules talk to for rewarded videos, interstitials and
// banners. Implementations: TarselAdsSimulator (answers without any ad network),
// AbstractAdManager and its network adapters (PublisherAdsManager over the publisher's SDK),
// and TarselAdsProxy, the decorator placed over whichever is bound.
//
// Every path that cannot show a video answers through onError with the code "-1".

#include <functional>
#include <string>

#include "framework/analytics/analytics.h"
#include "platform/core/events.h"

namespace skrivo {

using AdCallback = std::function<void()>;
using AdErrorCallback = std::function<void(const std::string& errorCode)>;

class IAds {
public:
    virtual ~IAds() = default;

    // Events (add and remove through the Event itself).
    virtual platform::Event<bool>& EventOnRewardedVideoAvailabilityChanged() = 0;
    virtual platform::Event<>& EventOnRewardedVideoAdShowFailed() = 0;
    virtual platform::Event<>& EventOnRewardedVideoAdStartedEvent() = 0;
    virtual platform::Event<>& EventOnRewardedVideoAdRewardedEvent() = 0;
    virtual platform::Event<>& EventOnRewardedVideoAdClickedEvent() = 0;
    virtual platform::Event<>& EventOnInterstitialAdClickedEvent() = 0;
    virtual platform::Event<>& EventOnInterstitialAdClosedEvent() = 0;
    virtual platform::Event<>& EventOnBannerAdClickedEvent() = 0;

    // Debug switches: with them on, videos pay at once and interstitials are skipped.
    virtual bool IsSkipRewardedVideo() const = 0;
    virtual void SetIsSkipRewardedVideo(bool skip) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsSkipInterstitial() const = 0;
    virtual void SetIsSkipInterstitial(bool skip) = 0;
    virtual bool IsInterstitialAvailable() const = 0;

    // onFinishedSuccess is the reward: it runs only for a video watched to its end.
    virtual void TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished,
                                      AdCallback onFinishedSuccess, AdErrorCallback onError,
                                      const std::string& placement) = 0;
    virtual bool ShowInterstitial(const std::string& placement = {}) = 0;

    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    // Restarts the interstitial cool-down.
    virtual void ClearInterstitialTimer() = 0;

    virtual void OnShareAdsDataValueSet(AnalyticsStatus status) = 0;
};

// Sends `eventName` with "fail_reason" = errorCode and, when not empty, "placement".
void OnAdFailedEvent(IAnalytics& analytics, std::string_view eventName, const std::string& errorCode,
                     const std::string& placement = {});

}  // namespace skrivo
