/*
 * Connects the game's ad requests to a network adapter. A request passes the skip, cool-down and
 * readiness checks, records its placement and callbacks, and then calls the adapter's abstract
 * operation; the adapter later reports back through the handlers, which run callbacks, raise
 * events and send analytics. The placement is shared by both full-screen ad kinds and is read
 * again when those reports arrive. Inject must run before any request, because configuration,
 * analytics and scheduler are used without null checks.
 */
#include "framework/ads/abstract_ad_manager.h"

#include <utility>

#include "framework/analytics/analytics_events.h"
#include "platform/core/log.h"

namespace skrivo {

namespace events = analytics_events;

namespace {

// Runs a remembered callback once and forgets it.
template <typename Callback, typename... Args>
void CallAndForget(Callback& callback, Args&&... args) {
    // The slot is emptied before the call, so a callback that requests another ad can store a new
    // callback there without it being wiped afterwards. An empty slot is simply skipped.
    Callback taken = std::exchange(callback, nullptr);
    if (taken) {
        taken(std::forward<Args>(args)...);
    }
}

}  // namespace

void AbstractAdManager::Inject(platform::Container& container) {
    m_adsConfig = container.Resolve<AbstractAdConfig>();
    m_analytics = container.Resolve<IAnalytics>();
    m_scheduler = container.Resolve<platform::Scheduler>();
    // The status is optional in the container; without it SendStatus keeps its current value.
    if (auto status = container.TryResolve<AnalyticsStatus>()) {
        SendStatus = *status;
    }
}

// An unset SendStatus equals neither value, so the answer is false until a status is known.
bool AbstractAdManager::IsShareAdsData() const {
    return SendStatus == AnalyticsStatus::Enabled || SendStatus == AnalyticsStatus::Awaiting;
}

void AbstractAdManager::SendPlacementEvent(std::string_view eventName) const {
    OptionalParameters parameters;
    if (!m_placement.empty()) {
        parameters.emplace().Set("placement", m_placement);
    }
    m_analytics->CustomEvent(eventName, std::move(parameters));
}

void AbstractAdManager::TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished,
                                             AdCallback onFinishedSuccess, AdErrorCallback onError,
                                             const std::string& placement) {
    // Skipping grants the reward at once: success, finished and closed run in that order, while no
    // ad is shown, no analytics event is sent and no cool-down starts.
    if (m_isSkipRewardedVideo) {
        platform::Log::Warning(
            "Rewarded video skipped: IsSkipRewardedVideo is on (switch it off in the debug console)");
        if (onFinishedSuccess) onFinishedSuccess();
        if (onFinished) onFinished();
        if (onClosed) onClosed();
        return;
    }
    if (IsRewardedVideoReady()) {
        // Everything is stored before ShowRewardedVideo, so an adapter that reports back during
        // that call already finds the callbacks and placement in place.
        m_placement = placement;
        m_onRewardedVideoClosed = std::move(onClosed);
        m_onRewardedVideoFinished = std::move(onFinished);
        m_onRewardedVideoFinishedSuccess = std::move(onFinishedSuccess);
        m_onRewardedVideoError = std::move(onError);
        SendPlacementEvent(events::kAdRewardedStart);
        ShowRewardedVideo();
        return;
    }
    // The refused request's placement goes straight to the event; m_placement is not touched, as
    // it may still belong to an earlier ad.
    if (onError) onError("-1");
    OnAdFailedEvent(*m_analytics, events::kAdRewardedFail, "RewardedVideo is not ready", placement);
}

void AbstractAdManager::RewardedVideoAdOpenedEvent() {
    m_rewardedStarted.Invoke();
    // Both flags restart for each opened video, so a reward or close left from the previous one
    // cannot complete this one.
    m_RewardedVideoAdClosed = false;
    m_RewardedVideoAdRewarded = false;
}

// The finished callback runs as soon as the reward is reported, but the success callback waits for
// the close. In the order rewarded, closed, this handler only sets the flag and the close handler
// completes; in the order closed, rewarded, completion happens here.
void AbstractAdManager::RewardedVideoAdRewardedEvent() {
    m_RewardedVideoAdRewarded = true;
    CallAndForget(m_onRewardedVideoFinished);
    if (m_RewardedVideoAdClosed) {
        CompleteReward();
    }
}

void AbstractAdManager::RewardedVideoAdClosedEvent() {
    m_RewardedVideoAdClosed = true;
    // A rewarded video also starts the interstitial cool-down, and does so before the closed
    // callback, so an interstitial requested from that callback is refused.
    StartInterstitialCooldown();
    CallAndForget(m_onRewardedVideoClosed);
    if (m_RewardedVideoAdRewarded) {
        CompleteReward();
    } else {
        // No reward has been reported by the time of the close, so it counts as cancelled; a
        // reward that arrives later still completes through its own handler.
        SendPlacementEvent(events::kAdRewardedCancel);
    }
}

void AbstractAdManager::CompleteReward() {
    SendPlacementEvent(events::kAdRewardedShow);
    CallAndForget(m_onRewardedVideoFinishedSuccess);
    m_rewardedRewarded.Invoke();
}

void AbstractAdManager::RewardedVideoAdShowFailedEvent(const std::string& errorCode) {
    platform::Log::Warning("Rewarded video could not be shown ({0}); no reward is paid", errorCode);
    OnAdFailedEvent(*m_analytics, events::kAdRewardedFail, errorCode, m_placement);
    CallAndForget(m_onRewardedVideoError, errorCode);
    m_rewardedShowFailed.Invoke();
}

void AbstractAdManager::RewardedVideoAdClickedEvent() {
    m_rewardedClicked.Invoke();
}

void AbstractAdManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    m_availabilityChanged.Invoke(available);
}

// True means the adapter was asked to show the ad, not that it appeared; a failure comes later
// through InterstitialAdShowFailedEvent. A refusal for skip or cool-down is only logged, while an
// ad that is not ready is also sent to analytics.
bool AbstractAdManager::ShowInterstitial(const std::string& placement) {
    if (m_isSkipInterstitial) {
        platform::Log::Warning(
            "Interstitial skipped: IsSkipInterstitial is on (switch it off in the debug console)");
        return false;
    }
    if (m_isInterstitialCooldown) {
        platform::Log::Info("Interstitial Cooldown");
        return false;
    }
    if (IsInterstitialReady()) {
        m_placement = placement;
        SendPlacementEvent(events::kAdInterstitialStart);
        ShowInterstitial();
        return true;
    }
    platform::Log::Info("!IsInterstitialReady()");
    OnAdFailedEvent(*m_analytics, events::kAdInterstitialFail, "Interstitial is not ready", placement);
    return false;
}

// The flag blocks ShowInterstitial until the timer clears it, 30 seconds later with the default
// timeout. Real time keeps the wait independent of the game's time scale.
void AbstractAdManager::StartInterstitialCooldown() {
    m_isInterstitialCooldown = true;
    m_interstitialCooldownTimer = m_scheduler->After(
        m_adsConfig->InterstitialTimeout(), [this] { m_isInterstitialCooldown = false; },
        platform::TimeKind::Real);
}

void AbstractAdManager::InterstitialAdClosedEvent() {
    // The cool-down starts before listeners hear of the close, so a listener that asks for another
    // interstitial is refused. The next ad is requested last, to be ready when the cool-down ends.
    StartInterstitialCooldown();
    SendPlacementEvent(events::kAdInterstitialShow);
    m_interstitialClosed.Invoke();
    LoadInterstitial();
}

// A failed show starts no cool-down, as the player saw no ad; a replacement is loaded straight
// away.
void AbstractAdManager::InterstitialAdShowFailedEvent(const std::string& errorCode) {
    platform::Log::Warning("Interstitial could not be shown ({0})", errorCode);
    OnAdFailedEvent(*m_analytics, events::kAdInterstitialFail, errorCode, m_placement);
    m_interstitialShowFailed.Invoke();
    LoadInterstitial();
}

void AbstractAdManager::InterstitialAdLoadFailedEvent() {
    // Attempts are counted when the timer fires, not when the load fails. With the defaults, 100
    // failures in a row each schedule a reload 5 seconds later, and the next failure finds 100 >=
    // 100 and stops.
    if (m_interstitialReloadAttempts >= m_adsConfig->IntersitialReloadMaxAttempts()) {
        platform::Log::Info("Max interstitial reload attempts reached");
        return;
    }
    m_interstitialReloadTimer = m_scheduler->After(
        static_cast<float>(m_adsConfig->InterstitialReloadTimeoutSec()),
        [this] {
            ++m_interstitialReloadAttempts;
            LoadInterstitial();
        },
        platform::TimeKind::Real);
}

// A successful load gives the next run of failures the full number of attempts again.
void AbstractAdManager::InterstitialAdReadyEvent() {
    m_interstitialReloadAttempts = 0;
}

void AbstractAdManager::InterstitialAdClickedEvent() {
    m_interstitialClicked.Invoke();
}

// Without a loaded banner this only starts a load; BannerAdLoadedEvent sets the flag that lets a
// later call take the ShowBanner path.
void AbstractAdManager::DisplayBanner() {
    if (m_isBannerLoaded) {
        ShowBanner();
    } else {
        LoadBanner();
    }
}

void AbstractAdManager::BannerAdLoadedEvent() {
    m_isBannerLoaded = true;
    m_analytics->CustomEvent(events::kAdBannerShow);
}

void AbstractAdManager::BannerAdClickedEvent() {
    m_bannerClicked.Invoke();
}

// Banner failures are only reported; unlike interstitials, no reload is scheduled here.
void AbstractAdManager::BannerAdLoadFailedEvent(const std::string& errorCode) {
    OnAdFailedEvent(*m_analytics, events::kAdBannerFail, errorCode);
}

}  // namespace skrivo
