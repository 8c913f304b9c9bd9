#pragma once
// Makes the ad break panel known to templates ("AdBreakPanel").

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

void RegisterAdsComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
