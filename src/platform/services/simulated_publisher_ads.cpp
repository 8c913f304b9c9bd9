/*
 * Plays ad breaks on a clock driven by Update, with no network behind it. A show request is
 * recorded and then becomes the single active break or, while one is active, joins a list of
 * refusals; neither path calls back inside the request. Update delivers the refusals, moves the
 * active break from loading to on screen, and ends it through Finish or FailLoad.
 */
#include "platform/services/simulated_publisher_ads.h"

#include <algorithm>
#include <utility>

namespace platform {

// The fallback is not used up, so an empty script answers each further request the same way.
SimulatedAd SimulatedPublisherAds::Next(std::deque<SimulatedAd>& script, const SimulatedAd& fallback) {
    if (script.empty()) return fallback;
    SimulatedAd ad = script.front();
    script.pop_front();
    return ad;
}

void SimulatedPublisherAds::ShowRewardedVideo(const RewardedVideoPlaces& places,
                                              RewardedVideoCallback onStatus) {
    m_rewardedRequests.push_back(places);
    if (m_active) {
        m_refusals.push_back({std::move(onStatus), nullptr, RewardedVideoStatus::NoReady});
        return;
    }
    m_active = Active{BreakKind::Rewarded, places.show, Next(m_rewardedScript, m_defaultRewarded),
                      std::move(onStatus), nullptr};
}

void SimulatedPublisherAds::ShowInterstitial(std::string_view place, InterstitialCallback onStatus) {
    m_interstitialRequests.emplace_back(place);
    if (m_active) {
        m_refusals.push_back({nullptr, std::move(onStatus), RewardedVideoStatus::Fail});
        return;
    }
    m_active = Active{BreakKind::Interstitial, std::string(place),
                      Next(m_interstitialScript, m_defaultInterstitial), nullptr, std::move(onStatus)};
}

void SimulatedPublisherAds::LogDesignEvent(const DesignEvent& event) {
    // The event is marked as seen even when onlyFirst is off, so a plain event silences a later
    // onlyFirst one with the same sort, type and position. ClearRecords leaves these marks in
    // place.
    bool firstTime = m_seenDesignEvents.emplace(event.sort, event.type, event.position).second;
    if (event.onlyFirst && !firstTime) return;
    m_designEvents.push_back(event);
}

std::optional<SimulatedPublisherAds::Break> SimulatedPublisherAds::Showing() const {
    if (!m_active || m_active->stage != Stage::OnScreen) return std::nullopt;
    return Break{m_active->kind, m_active->place, m_active->elapsed, m_active->ad.lengthSeconds};
}

void SimulatedPublisherAds::PlayerClose() {
    if (m_active && m_active->stage == Stage::OnScreen) m_closeRequested = true;
}

void SimulatedPublisherAds::Update(float dt) {
    // Written as a negation so that NaN becomes 0 as well as negative steps.
    if (!(dt > 0.0f)) dt = 0.0f;
    // Refusals made by the callbacks below wait for the next Update.
    std::vector<Refusal> refusals = std::exchange(m_refusals, {});
    for (Refusal& refusal : refusals) {
        if (refusal.onRewarded) refusal.onRewarded(refusal.rewardedStatus);
        if (refusal.onInterstitial) refusal.onInterstitial(InterstitialStatus::Fail);
    }
    if (!m_active) return;
    Active& active = *m_active;
    // The first step after a request does not count its dt. With loadSeconds 0 and lengthSeconds
    // 1, Updates of 0.5 show the break on the first call and end it on the third.
    if (active.fresh) {
        active.fresh = false;
    } else {
        active.elapsed += dt;
    }
    if (active.stage == Stage::Loading) {
        if (active.elapsed < active.ad.loadSeconds) return;
        if (active.ad.fill != AdFill::Filled) {
            FailLoad();
            return;
        }
        active.stage = Stage::OnScreen;
        active.elapsed = 0.0f;
        m_closeRequested = false;
        // Copies: the callback may start another break once this one is over, never during it.
        if (active.kind == BreakKind::Rewarded) {
            RewardedVideoCallback callback = active.onRewarded;
            if (callback) callback(RewardedVideoStatus::Show);
        } else {
            InterstitialCallback callback = active.onInterstitial;
            if (callback) callback(InterstitialStatus::Show);
        }
        return;
    }
    const SimulatedAd& ad = active.ad;
    bool ranToEnd = active.elapsed >= ad.lengthSeconds;
    // WaitForPlayer matches neither of the later branches, so such a break stays up until
    // PlayerClose.
    if (m_closeRequested) {
        Finish(ranToEnd);
    } else if (ad.choice == AdViewerChoice::WatchToEnd && ranToEnd) {
        Finish(true);
    } else if (ad.choice == AdViewerChoice::CloseEarly &&
               active.elapsed >= std::min(ad.closeAfterSeconds, ad.lengthSeconds)) {
        // One long step can pass both marks: with closeAfterSeconds 0.1, lengthSeconds 0.3 and
        // elapsed 0.5, the early close still counts as watched.
        Finish(ranToEnd);
    }
}

void SimulatedPublisherAds::Finish(bool watched) {
    Active done = std::move(*m_active);
    // Cleared before the callbacks run, because a callback asking for another break would be
    // refused while m_active is set. References into m_active held by Update are dead from here
    // on.
    m_active.reset();
    m_closeRequested = false;
    if (done.kind == BreakKind::Rewarded) {
        if (!done.onRewarded) return;
        done.onRewarded(watched ? RewardedVideoStatus::Success : RewardedVideoStatus::Cancel);
        done.onRewarded(RewardedVideoStatus::Close);
    } else if (done.onInterstitial) {
        done.onInterstitial(InterstitialStatus::Close);
    }
}

void SimulatedPublisherAds::FailLoad() {
    Active done = std::move(*m_active);
    m_active.reset();
    if (done.kind == BreakKind::Rewarded) {
        if (!done.onRewarded) return;
        switch (done.ad.fill) {
            case AdFill::NoNetwork:
                done.onRewarded(RewardedVideoStatus::NoNet);
                break;
            case AdFill::Unfilled:
                done.onRewarded(RewardedVideoStatus::NoReady);
                break;
            // FailToShow lands here. No failed load is followed by Close.
            default:
                done.onRewarded(RewardedVideoStatus::Fail);
                break;
        }
    } else if (done.onInterstitial) {
        done.onInterstitial(InterstitialStatus::Fail);
    }
}

}  // namespace platform
