/*
 * Points the ads proxy's clock at a world's unscaled time. The lambda holds the world by
 * reference, so the world must outlive the proxy's use of it.
 */
#include "app/simulate/ads_game_clock.h"

#include <memory>

#include "framework/ads/tarsel_ads_proxy.h"
#include "platform/core/container.h"
#include "platform/scene/world.h"

namespace skrivo {

bool UseGameClockForAds(platform::Container& container, const platform::World& world) {
    auto proxy = std::dynamic_pointer_cast<TarselAdsProxy>(container.TryResolve<IAds>());
    if (!proxy) return false;
    proxy->RealTime = [&world] { return world.GetTime().RealTimeAsDouble(); };
    return true;
}

}  // namespace skrivo
