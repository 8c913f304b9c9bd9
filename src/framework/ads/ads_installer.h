#pragma once
// Registers the advertising service in the project container.
//
//   InstallAds(container, adConfig);   // core: IAds
//   DecorateAds(container);            // meta core: IAds seen through TarselAdsProxy
//
// With a platform::IPublisherAds bound, IAds is the PublisherAdsManager over it, tuned by
// `config` (its defaults when null; give the one remote values were applied to); without,
// it is the TarselAdsSimulator with a default simulation. The container must hold IAnalytics
// and the frame Scheduler; the proxy also needs the UIManager.

#include <memory>

#include "framework/ads/abstract_ad_config.h"
#include "platform/core/container.h"

namespace skrivo {

void InstallAds(platform::Container& container, std::shared_ptr<PublisherAdConfig> config = nullptr);
void DecorateAds(platform::Container& container);

}  // namespace skrivo
