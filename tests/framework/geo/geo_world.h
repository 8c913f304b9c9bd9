#pragma once
// A headless world with the country lookup installed as the game installs it, over the HTTP
// client the test gives, and with the settings the test gives.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "framework/asset_provider/assets_provider.h"
#include "framework/commands/command.h"
#include "framework/geo/ip_api_waiter.h"
#include "platform/assets/asset_catalog.h"
#include "platform/core/container.h"
#include "platform/scene/world.h"
#include "platform/services/http.h"

namespace skrivo::testing {

class GeoWorld {
public:
    // Without settings they are read from the shipped asset through the real catalogue.
    GeoWorld(std::shared_ptr<platform::IHttpClient> client, std::optional<IpApiConfig> settings)
        : http(std::move(client)) {
        container.Bind<platform::IHttpClient>().FromInstance(http);
        container.Bind<platform::Scheduler>().FromInstance(&world.GetScheduler());
        if (settings) {
            container.Bind<IpApiConfig>().FromInstance(std::make_shared<IpApiConfig>(std::move(*settings)));
        } else {
            auto catalog = platform::AssetCatalog::LoadFile("assets/catalog.json");
            EXPECT_TRUE(catalog.has_value()) << "tests run from the repository root";
            auto loader = std::make_shared<platform::AssetLoader>(
                catalog ? *catalog : platform::AssetCatalog{}, "assets", [this](std::function<void()> work) {
                    world.GetScheduler().NextFrame(std::move(work)).Detach();
                });
            container.Bind<AssetsProvider>().FromInstance(std::make_shared<AssetsProvider>(loader));
        }
        container.BindFactory<ActionCommand, ActionCommand::Action>();
        InstallGeo(container);
        service = container.Resolve<IpApiService>();
    }

    // Starts the start-up waiter; `done` is set when it completes.
    void StartWaiter() {
        command = container.ResolveAll<IWaiter>().at(0)->GetWaiter();
        command->AddCompleted([this](ICommand&, bool result) { done = result; });
        command->Execute();
    }
    // One frame of `seconds`: the HTTP client first, as the game's frame loop ticks it.
    void Frame(float seconds) {
        http->Update(seconds);
        world.Step(seconds);
    }

    platform::World world;
    platform::Container container;
    std::shared_ptr<platform::IHttpClient> http;
    std::shared_ptr<IpApiService> service;
    std::shared_ptr<AbstractCommand> command;
    std::optional<bool> done;
};

inline IpApiConfig GeoSettings(std::string url, float timeoutSeconds = 2.5f) {
    IpApiConfig settings;
    settings.m_url = std::move(url);
    settings.m_timeoutSeconds = timeoutSeconds;
    return settings;
}

}  // namespace skrivo::testing
