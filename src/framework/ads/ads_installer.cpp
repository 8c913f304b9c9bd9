/*
 * Decides at install time which service stands behind IAds, by looking for an existing
 * IPublisherAds binding. That binding therefore has to be made before InstallAds is called.
 */
#include "framework/ads/ads_installer.h"

#include "framework/ads/publisher_ads_manager.h"
#include "framework/ads/tarsel_ads_proxy.h"
#include "framework/ads/tarsel_ads_simulator.h"
#include "platform/services/publisher_ads.h"

namespace skrivo {

void InstallAds(platform::Container& container, std::shared_ptr<PublisherAdConfig> config) {
    container.Bind<TarselAdsSimulationConfig>().FromInstance(std::make_shared<TarselAdsSimulationConfig>());
    if (!container.HasBinding<platform::IPublisherAds>()) {
        container.Bind<IAds, TarselAdsSimulator>().To<TarselAdsSimulator>().AsSingle();
        // On this path the passed config is neither validated nor bound.
        return;
    }
    if (!config) {
        config = std::make_shared<PublisherAdConfig>();
    }
    config->Validate(PublisherAdConfig::kAssetName);
    container.Bind<AbstractAdConfig>().FromInstance(std::move(config));
    // One single instance answers to all four types, so they share the same showing and
    // availability state.
    container.Bind<IAds, platform::IInitializable, AbstractAdManager, PublisherAdsManager>()
        .To<PublisherAdsManager>()
        .AsSingle();
}

void DecorateAds(platform::Container& container) {
    container.Decorate<IAds>().With<TarselAdsProxy>();
}

}  // namespace skrivo
