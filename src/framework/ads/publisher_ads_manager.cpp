/*
 * Translates the SDK's status callbacks into the base manager's ad events and keeps the flags
 * behind its readiness checks. A show request raises a showing flag, and a closing or failing
 * status lowers it, so a second request does not find the ad ready in between. An unfilled
 * rewarded request also switches availability off until a timer restores it. Banners take a
 * separate way, through the channel SDK.
 */
#include "framework/ads/publisher_ads_manager.h"

namespace skrivo {

using platform::InterstitialStatus;
using platform::RewardedVideoStatus;

void PublisherAdsManager::Inject(platform::Container& container) {
    AbstractAdManager::Inject(container);
    m_publisherAds = container.Resolve<platform::IPublisherAds>();
    // Stays null when no channel SDK is bound; the banner calls then do nothing.
    m_channelSdk = container.TryResolve<platform::IChannelSdk>();
    m_timers = container.Resolve<platform::Scheduler>();
}

void PublisherAdsManager::OnInitialize() {
    LoadInterstitial();
}

void PublisherAdsManager::ShowRewardedVideo() {
    // Raised before the SDK call, so that a failing status delivered during the call is not
    // overwritten and the video left unready.
    m_rewardedShowing = true;
    const std::string place = m_placement.empty() ? kDefaultPlace : m_placement;
    m_publisherAds->ShowRewardedVideo(platform::RewardedVideoPlaces::All(place),
                                      [this](RewardedVideoStatus status) { OnRewardedStatus(status); });
}

void PublisherAdsManager::OnRewardedStatus(RewardedVideoStatus status) {
    switch (status) {
        case RewardedVideoStatus::Show:
            RewardedVideoAdOpenedEvent();
            break;
        case RewardedVideoStatus::Success:
            // The reward does not end the video: m_rewardedShowing stays set until Close arrives.
            RewardedVideoAdRewardedEvent();
            break;
        case RewardedVideoStatus::Cancel:
            break;  // the close that follows reports it
        case RewardedVideoStatus::Close:
            m_rewardedShowing = false;
            RewardedVideoAdClosedEvent();
            break;
        case RewardedVideoStatus::NoNet:
        case RewardedVideoStatus::NoReady:
            m_rewardedShowing = false;
            m_rewardedAvailable = false;
            RewardedVideoAvailabilityChangedEvent(false);
            // Runs on real time, so a game paused by time scale does not hold it up: unfilled at
            // second 10, available again at second 15. The callback only restores the flag and
            // tells listeners; it does not ask the SDK.
            m_retryTimer = m_timers->After(
                kRewardedRetrySeconds,
                [this] {
                    m_rewardedAvailable = true;
                    RewardedVideoAvailabilityChangedEvent(true);
                },
                platform::TimeKind::Real);
            RewardedVideoAdShowFailedEvent(platform::ToString(status));
            break;
        // Unlike the two unfilled cases, this leaves m_rewardedAvailable alone, so the next video
        // counts as ready without the wait.
        case RewardedVideoStatus::Fail:
            m_rewardedShowing = false;
            RewardedVideoAdShowFailedEvent(platform::ToString(status));
            break;
    }
}

void PublisherAdsManager::ShowInterstitial() {
    m_interstitialShowing = true;
    m_publisherAds->ShowInterstitial(platform::kInterstitialPlace,
                                     [this](InterstitialStatus status) { OnInterstitialStatus(status); });
}

void PublisherAdsManager::OnInterstitialStatus(InterstitialStatus status) {
    switch (status) {
        case InterstitialStatus::Show:
            break;
        case InterstitialStatus::Fail:
            m_interstitialShowing = false;
            InterstitialAdShowFailedEvent(platform::ToString(status));
            break;
        case InterstitialStatus::Close:
            m_interstitialShowing = false;
            InterstitialAdClosedEvent();
            break;
    }
}

void PublisherAdsManager::LoadInterstitial() {
    // The SDK loads its interstitials itself; one is always on its way.
    InterstitialAdReadyEvent();
}

void PublisherAdsManager::LoadBanner() {
    // There is no separate load step: the banner is reported as loaded and shown straight away.
    BannerAdLoadedEvent();
    ShowBanner();
}

void PublisherAdsManager::ShowBanner() {
    if (m_channelSdk) {
        m_channelSdk->ShowBanner("0");
    }
}

void PublisherAdsManager::HideBanner() {
    if (m_channelSdk) {
        m_channelSdk->HideBanner();
    }
}

}  // namespace skrivo
