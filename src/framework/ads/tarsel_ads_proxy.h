#pragma once
// The decorator over the bound IAds: a second video is refused while one started through the
// proxy is running or within half a second after it ended, and a player who asks for a video
// that cannot be had (none available, or the service answered with an error) is told so by
// the notification popup ("error_try_again_notification").
// Everything else is passed through unchanged.

#include <functional>
#include <memory>

#include "framework/ads/ads_interface.h"

namespace platform {
class Container;
class ILocalization;
}  // namespace platform

namespace skrivo {

class UIManager;

class TarselAdsProxy final : public IAds {
public:
    static constexpr float kRepeatIntervalSeconds = 0.5f;
    static constexpr float kNotificationLifeTime = 2.0f;
    static constexpr const char* kNotReadyKey = "error_try_again_notification";
    static constexpr const char* kNotReadyFallback = "Error, try again";

    // The clock of the pause between two videos: seconds of real time since the program
    // started, unless set before (a simulation sets its World's unscaled time).
    using RealTimeSource = std::function<double()>;

    explicit TarselAdsProxy(std::shared_ptr<IAds> ads) : Ads(std::move(ads)) {}

    // Takes the UIManager and IAnalytics, and the platform::ILocalization when bound.
    void Inject(platform::Container& container);

    platform::Event<bool>& EventOnRewardedVideoAvailabilityChanged() override {
        return Ads->EventOnRewardedVideoAvailabilityChanged();
    }
    platform::Event<>& EventOnRewardedVideoAdShowFailed() override {
        return Ads->EventOnRewardedVideoAdShowFailed();
    }
    platform::Event<>& EventOnRewardedVideoAdStartedEvent() override {
        return Ads->EventOnRewardedVideoAdStartedEvent();
    }
    platform::Event<>& EventOnRewardedVideoAdRewardedEvent() override {
        return Ads->EventOnRewardedVideoAdRewardedEvent();
    }
    platform::Event<>& EventOnRewardedVideoAdClickedEvent() override {
        return Ads->EventOnRewardedVideoAdClickedEvent();
    }
    platform::Event<>& EventOnInterstitialAdClickedEvent() override {
        return Ads->EventOnInterstitialAdClickedEvent();
    }
    platform::Event<>& EventOnInterstitialAdClosedEvent() override {
        return Ads->EventOnInterstitialAdClosedEvent();
    }
    platform::Event<>& EventOnBannerAdClickedEvent() override { return Ads->EventOnBannerAdClickedEvent(); }

    bool IsSkipRewardedVideo() const override { return Ads->IsSkipRewardedVideo(); }
    void SetIsSkipRewardedVideo(bool skip) override { Ads->SetIsSkipRewardedVideo(skip); }
    bool IsRewardedVideoAvailable() const override { return Ads->IsRewardedVideoAvailable(); }
    bool IsSkipInterstitial() const override { return Ads->IsSkipInterstitial(); }
    void SetIsSkipInterstitial(bool skip) override { Ads->SetIsSkipInterstitial(skip); }
    bool IsInterstitialAvailable() const override { return Ads->IsInterstitialAvailable(); }

    void TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished, AdCallback onFinishedSuccess,
                              AdErrorCallback onError, const std::string& placement) override;
    bool ShowInterstitial(const std::string& placement = {}) override {
        return Ads->ShowInterstitial(placement);
    }
    void DisplayBanner() override { Ads->DisplayBanner(); }
    void HideBanner() override { Ads->HideBanner(); }
    void ClearInterstitialTimer() override { Ads->ClearInterstitialTimer(); }
    void OnShareAdsDataValueSet(AnalyticsStatus status) override { Ads->OnShareAdsDataValueSet(status); }

    std::shared_ptr<IAds> Ads;
    // A scene component: it outlives the requests made through the proxy.
    UIManager* UiManager = nullptr;
    std::shared_ptr<IAnalytics> Analytics;
    bool IsUnderShowing = false;
    double LastShowingTime = -1.0;
    RealTimeSource RealTime;

private:
    // 0: it can; 1: a video is running; 2: none is available; 3: one ended a moment ago.
    int CanShow() const;
    void ShowNotReadyNotification();
    void OnVideoOver();

    std::shared_ptr<platform::ILocalization> m_localization;
};

}  // namespace skrivo
