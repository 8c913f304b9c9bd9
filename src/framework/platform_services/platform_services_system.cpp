/*
 * Binds the platform services that are present into the container and advances those same services
 * at the start of each frame. A null service is neither bound nor updated.
 */
#include "framework/platform_services/platform_services_system.h"

#include "platform/services/simulated_publisher_ads.h"

namespace skrivo {

void BindPlatformServices(platform::Container& container, const PlatformServices& services) {
    if (services.audio) container.Bind<platform::IAudio>().FromInstance(services.audio);
    if (services.http) container.Bind<platform::IHttpClient>().FromInstance(services.http);
    if (!services.publisherAds) return;
    // The simulated ads are bound under their concrete type as well, so code can resolve either
    // type and reach the same instance.
    if (auto simulated = std::dynamic_pointer_cast<platform::SimulatedPublisherAds>(services.publisherAds)) {
        container.Bind<platform::IPublisherAds, platform::SimulatedPublisherAds>().FromInstance(simulated);
    } else {
        container.Bind<platform::IPublisherAds>().FromInstance(services.publisherAds);
    }
}

void PlatformServicesSystem::OnFrameBegin(platform::World& world) {
    const float dt = world.GetTime().UnscaledDeltaTime();
    if (m_services.http) m_services.http->Update(dt);
    if (m_services.publisherAds) m_services.publisherAds->Update(dt);
    if (m_services.audio) m_services.audio->Update(dt);
}

}  // namespace skrivo
