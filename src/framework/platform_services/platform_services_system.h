#pragma once
// Ticks the engine services that live outside the World's objects at the start of every
// frame, by real frame time, so that answers, ad breaks and music fades go on while the game
// is paused: HTTP answers reach their callbacks, the publisher's ad breaks advance and the
// audio output fades and releases its voices. Services not given are skipped.
//
//   PlatformServices services{audio, http, ads};
//   BindPlatformServices(container, services);
//   world.AddSystem(std::make_unique<PlatformServicesSystem>(services));

#include <memory>

#include "platform/core/container.h"
#include "platform/scene/world.h"
#include "platform/services/audio.h"
#include "platform/services/http.h"
#include "platform/services/publisher_ads.h"

namespace skrivo {

struct PlatformServices {
    std::shared_ptr<platform::IAudio> audio;
    std::shared_ptr<platform::IHttpClient> http;
    std::shared_ptr<platform::IPublisherAds> publisherAds;
};

// Binds each given service under its interface; the publisher SDK also as
// platform::SimulatedPublisherAds when it is the simulated one (the ad break screen draws it).
void BindPlatformServices(platform::Container& container, const PlatformServices& services);

class PlatformServicesSystem final : public platform::IWorldSystem {
public:
    explicit PlatformServicesSystem(PlatformServices services) : m_services(std::move(services)) {}

    void OnFrameBegin(platform::World& world) override;

    const PlatformServices& Services() const { return m_services; }

private:
    PlatformServices m_services;
};

}  // namespace skrivo
