/*
 * Simulates rewarded videos by turning one configured outcome into the events and callbacks a
 * listener would see. Inject supplies the configuration and scheduler that the other methods rely
 * on. TryShowRewardedVideo reads the outcome once, then either answers at once (None, NoInternet,
 * or a video already running) or announces the start and leaves the rest to a scheduled task.
 */
#include "framework/ads/tarsel_ads_simulator.h"

#include <array>

#include "platform/core/container.h"

namespace skrivo {

// The argument only selects the overload. The table is static, so the returned span stays valid
// after the call.
std::span<const std::pair<std::string_view, AdsRewardCase>> EnumEntries(AdsRewardCase) {
    static constexpr std::array<std::pair<std::string_view, AdsRewardCase>, 4> entries{{
        {"None", AdsRewardCase::None},
        {"RewardWatched", AdsRewardCase::RewardWatched},
        {"CloseReward", AdsRewardCase::CloseReward},
        {"NoInternet", AdsRewardCase::NoInternet},
    }};
    return entries;
}

void TarselAdsSimulator::Inject(platform::Container& container) {
    m_simulationConfig = container.Resolve<TarselAdsSimulationConfig>();
    m_scheduler = container.Resolve<platform::Scheduler>();
}

bool TarselAdsSimulator::IsRewardedVideoAvailable() const {
    return m_simulationConfig->m_rewardCase != AdsRewardCase::NoInternet;
}

bool TarselAdsSimulator::ShowInterstitial(const std::string&) {
    return true;
}

void TarselAdsSimulator::TryShowRewardedVideo(AdCallback onClosed, AdCallback, AdCallback onFinishedSuccess,
                                              AdErrorCallback onError, const std::string&) {
    const AdsRewardCase rewardCase = m_simulationConfig->m_rewardCase;
    // None and a second request during a running video are refused before any event is raised or
    // stored callback replaced.
    if (m_isRewardShowing || rewardCase == AdsRewardCase::None) {
        if (onError) onError("-1");
        return;
    }
    m_onWatched = std::move(onFinishedSuccess);
    m_onClosed = std::move(onClosed);
    m_onNoInternet = [onError] {
        if (onError) onError("-1");
    };
    // None was ruled out above, so the last branch can only mean NoInternet. The copy in picked
    // keeps the scheduled task independent of the members.
    AdCallback picked = rewardCase == AdsRewardCase::RewardWatched ? m_onWatched
                        : rewardCase == AdsRewardCase::CloseReward ? m_onClosed
                                                                   : m_onNoInternet;
    m_availabilityChanged.Invoke(rewardCase != AdsRewardCase::NoInternet);
    if (rewardCase == AdsRewardCase::NoInternet) {
        m_showFailed.Invoke();
        if (picked) picked();
        return;
    }
    m_started.Invoke();
    m_isRewardShowing = true;
    m_endOfVideo = m_scheduler->After(
        m_simulationConfig->m_delayToEndAds,
        [this, picked, rewardCase] {
            // Only a watched video is a rewarded one.
            if (rewardCase == AdsRewardCase::RewardWatched) m_rewarded.Invoke();
            if (picked) picked();
            // Lowered after the callback, so a callback that asks for another video straight away
            // is refused with "-1".
            m_isRewardShowing = false;
        },
        platform::TimeKind::Real);
}

}  // namespace skrivo
