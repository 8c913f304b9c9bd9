/*
 * Keeps the state of one simulated rewarded video at a time and owns the events that listeners
 * reach by reference, so those references are good only while this object lives. Inject has to
 * come before an availability query or a show, since both follow the shared pointers unchecked. A
 * show that starts raises a flag and schedules its own end, which lowers the flag again.
 */
#pragma once
// An IAds that answers without any ad network, as its configuration says: every video is
// watched (the reward runs m_delayToEndAds seconds later), closed early, or cannot be had
// for want of a connection. Interstitials always "show"; banners do nothing.

#include <memory>

#include "framework/ads/ads_interface.h"
#include "framework/ads/tarsel_ads_simulation_config.h"
#include "platform/scene/scheduler.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class TarselAdsSimulator final : public IAds {
public:
    // Takes the TarselAdsSimulationConfig and the frame Scheduler.
    void Inject(platform::Container& container);

    platform::Event<bool>& EventOnRewardedVideoAvailabilityChanged() override {
        return m_availabilityChanged;
    }
    platform::Event<>& EventOnRewardedVideoAdShowFailed() override { return m_showFailed; }
    platform::Event<>& EventOnRewardedVideoAdStartedEvent() override { return m_started; }
    platform::Event<>& EventOnRewardedVideoAdRewardedEvent() override { return m_rewarded; }
    platform::Event<>& EventOnRewardedVideoAdClickedEvent() override { return m_clicked; }
    platform::Event<>& EventOnInterstitialAdClickedEvent() override { return m_interstitialClicked; }
    platform::Event<>& EventOnInterstitialAdClosedEvent() override { return m_interstitialClosed; }
    platform::Event<>& EventOnBannerAdClickedEvent() override { return m_bannerClicked; }

    // The skip switches are only stored and handed back. Showing an ad does not consult them, so a
    // caller that wants to skip has to test them first.
    bool IsSkipRewardedVideo() const override { return m_isSkipRewardedVideo; }
    void SetIsSkipRewardedVideo(bool skip) override { m_isSkipRewardedVideo = skip; }
    // Reports the configured outcome, not whether a video is running: it stays true during a show,
    // and is also true for None, which TryShowRewardedVideo refuses.
    bool IsRewardedVideoAvailable() const override;
    bool IsSkipInterstitial() const override { return m_isSkipInterstitial; }
    void SetIsSkipInterstitial(bool skip) override { m_isSkipInterstitial = skip; }
    bool IsInterstitialAvailable() const override { return true; }

    void TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished, AdCallback onFinishedSuccess,
                              AdErrorCallback onError, const std::string& placement) override;
    bool ShowInterstitial(const std::string& placement = {}) override;
    void DisplayBanner() override {}
    void HideBanner() override {}
    void ClearInterstitialTimer() override {}
    void OnShareAdsDataValueSet(AnalyticsStatus) override {}

    bool IsRewardShowing() const { return m_isRewardShowing; }

private:
    std::shared_ptr<TarselAdsSimulationConfig> m_simulationConfig;
    std::shared_ptr<platform::Scheduler> m_scheduler;
    // Handle of the task that ends the running video, replaced by each show that gets as far as
    // starting.
    platform::ScheduleHandle m_endOfVideo;
    // Callbacks of the latest accepted request, from which the one matching the configured outcome
    // is picked.
    AdCallback m_onWatched;
    AdCallback m_onClosed;
    AdCallback m_onNoInternet;
    bool m_isRewardShowing = false;
    bool m_isSkipRewardedVideo = false;
    bool m_isSkipInterstitial = false;

    platform::Event<bool> m_availabilityChanged;
    platform::Event<> m_showFailed;
    platform::Event<> m_started;
    platform::Event<> m_rewarded;
    // The simulator raises neither this event nor the three after it; they exist so that the
    // interface's getters have something to return.
    platform::Event<> m_clicked;
    platform::Event<> m_interstitialClicked;
    platform::Event<> m_interstitialClosed;
    platform::Event<> m_bannerClicked;
};

}  // namespace skrivo
