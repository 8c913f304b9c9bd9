#pragma once
// How TarselAdsSimulator answers: which outcome every rewarded video has and how long it runs.

#include <span>
#include <string_view>
#include <utility>

namespace skrivo {

enum class AdsRewardCase { None = 0, RewardWatched = 1, CloseReward = 2, NoInternet = 3 };

std::span<const std::pair<std::string_view, AdsRewardCase>> EnumEntries(AdsRewardCase);

struct TarselAdsSimulationConfig {
    AdsRewardCase m_rewardCase = AdsRewardCase::RewardWatched;
    float m_delayToEndAds = 0.3f;  // seconds
};

}  // namespace skrivo
