#pragma once
// Base of an adapter to a real ad network. It owns what every network shares: the
// interstitial cool-down, the reload of failed interstitials, the bookkeeping of a rewarded
// video's callbacks (the network may report "rewarded" and "closed" in either order; the
// reward is paid once both have been seen) and the ad analytics events. A concrete adapter
// supplies the network calls through the abstract operations and reports what the network
// did through the protected handlers.
//
// Lifecycle: Inject takes the configuration, analytics and the frame Scheduler; the
// container's Initialize calls OnInitialize; timers run on real time.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/ads/abstract_ad_config.h"
#include "framework/ads/ads_interface.h"
#include "platform/core/container.h"
#include "platform/scene/scheduler.h"

namespace skrivo {

class AbstractAdManager : public IAds, public platform::IInitializable {
public:
    void Inject(platform::Container& container);
    void Initialize() override { OnInitialize(); }

    platform::Event<bool>& EventOnRewardedVideoAvailabilityChanged() override {
        return m_availabilityChanged;
    }
    platform::Event<>& EventOnRewardedVideoAdShowFailed() override { return m_rewardedShowFailed; }
    platform::Event<>& EventOnRewardedVideoAdStartedEvent() override { return m_rewardedStarted; }
    platform::Event<>& EventOnRewardedVideoAdRewardedEvent() override { return m_rewardedRewarded; }
    platform::Event<>& EventOnRewardedVideoAdClickedEvent() override { return m_rewardedClicked; }
    platform::Event<>& EventOnInterstitialAdClickedEvent() override { return m_interstitialClicked; }
    platform::Event<>& EventOnInterstitialAdClosedEvent() override { return m_interstitialClosed; }
    platform::Event<>& EventOnBannerAdClickedEvent() override { return m_bannerClicked; }
    platform::Event<>& EventOnInterstitialAdShowFailedEvent() { return m_interstitialShowFailed; }

    bool IsSkipRewardedVideo() const override { return m_isSkipRewardedVideo; }
    void SetIsSkipRewardedVideo(bool skip) override { m_isSkipRewardedVideo = skip; }
    bool IsRewardedVideoAvailable() const override { return IsRewardedVideoReady(); }
    bool IsSkipInterstitial() const override { return m_isSkipInterstitial; }
    void SetIsSkipInterstitial(bool skip) override { m_isSkipInterstitial = skip; }
    bool IsInterstitialAvailable() const override { return IsInterstitialReady(); }

    void TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished, AdCallback onFinishedSuccess,
                              AdErrorCallback onError, const std::string& placement) override;
    bool ShowInterstitial(const std::string& placement) override;
    void DisplayBanner() override;
    void ClearInterstitialTimer() override { StartInterstitialCooldown(); }

    void OnShareAdsDataValueSet(AnalyticsStatus status) override { SendStatus = status; }
    // The consent an adapter passes on to its network: Enabled or Awaiting.
    bool IsShareAdsData() const;

    bool IsInterstitialCooldown() const { return m_isInterstitialCooldown; }
    int32_t InterstitialReloadAttempts() const { return m_interstitialReloadAttempts; }

    std::optional<AnalyticsStatus> SendStatus;

protected:
    // What the network adapter supplies, in slot order (HideBanner is IAds's).
    virtual void ShowRewardedVideo() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadBanner() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void OnInitialize() = 0;

    // What the network reports.
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdShowFailedEvent(const std::string& errorCode);
    void InterstitialAdLoadFailedEvent();
    void InterstitialAdShowFailedEvent(const std::string& errorCode);
    void InterstitialAdClosedEvent();
    void InterstitialAdReadyEvent();
    void InterstitialAdClickedEvent();
    void BannerAdLoadedEvent();
    void BannerAdClickedEvent();
    void BannerAdLoadFailedEvent(const std::string& errorCode);

    void SendPlacementEvent(std::string_view eventName) const;

    std::shared_ptr<AbstractAdConfig> m_adsConfig;
    std::shared_ptr<IAnalytics> m_analytics;
    std::string m_placement;
    bool m_isBannerLoaded = false;
    int32_t m_interstitialReloadAttempts = 0;
    bool m_isInterstitialCooldown = false;
    bool m_RewardedVideoAdClosed = false;
    bool m_RewardedVideoAdRewarded = false;

private:
    void StartInterstitialCooldown();
    void CompleteReward();

    platform::Event<bool> m_availabilityChanged;
    platform::Event<> m_rewardedShowFailed;
    platform::Event<> m_rewardedStarted;
    platform::Event<> m_rewardedRewarded;
    platform::Event<> m_rewardedClicked;
    platform::Event<> m_interstitialClicked;
    platform::Event<> m_interstitialClosed;
    platform::Event<> m_bannerClicked;
    platform::Event<> m_interstitialShowFailed;

    AdCallback m_onRewardedVideoClosed;
    AdCallback m_onRewardedVideoFinished;
    AdCallback m_onRewardedVideoFinishedSuccess;
    AdErrorCallback m_onRewardedVideoError;

    std::shared_ptr<platform::Scheduler> m_scheduler;
    platform::ScheduleHandle m_interstitialCooldownTimer;
    platform::ScheduleHandle m_interstitialReloadTimer;
    bool m_isSkipRewardedVideo = false;
    bool m_isSkipInterstitial = false;
};

}  // namespace skrivo
