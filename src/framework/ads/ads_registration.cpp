/*
 * Ties the panel class to its template name; templates using that string must change along with
 * it.
 */
#include "framework/ads/ads_registration.h"

#include "framework/ads/ad_break_panel.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

void RegisterAdsComponents(platform::ComponentRegistry& registry) {
    registry.Register<AdBreakPanel>("AdBreakPanel");
}

}  // namespace skrivo
