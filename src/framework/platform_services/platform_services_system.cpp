#include "framework/platform_services/platform_services_system.h"

namespace skrivo {

void PlatformServicesSystem::OnFrameBegin(platform::World& world) {
    const float dt = world.GetTime().UnscaledDeltaTime();
    if (m_services.http) m_services.http->Update(dt);
    if (m_services.publisherAds) m_services.publisherAds->Update(dt);
    if (m_services.audio) m_services.audio->Update(dt);
}

}  // namespace skrivo
