#pragma once
// The panel world with the coins panel's needs: a User over in-memory preferences, the signal
// bus with CoinsAwaiter declared, the coins components registered, and a source object the
// coins fly from.

#include <memory>

#include "framework/coins/coins_awaiter.h"
#include "framework/coins/coins_panel.h"
#include "framework/coins/coins_registration.h"
#include "framework/coins/fly_multiple_item_logic.h"
#include "platform/core/signal_bus.h"
#include "platform/storage/memory_preferences.h"
#include "platform/ui/rect_transform.h"
#include "player_data/persistence_installer.h"
#include "player_data/user.h"
#include "ui/panel_world.h"
#include "ui/ui_panels.h"

namespace skrivo::test {

class CoinsWorld : public PanelWorld {
protected:
    void SetUp() override {
        PanelWorld::SetUp();
        RegisterCoinsComponents(*registry);
        container.Bind<platform::IPreferences>().FromInstance(
            std::make_shared<platform::MemoryPreferences>());
        container.Bind<platform::SignalBus>().AsSingle();
        InstallPersistence(container);
        user = DataModel::BindData<User>(container);
        container.InjectQueued();
        user->Load();
        user->SetCoinsCount(120.0);
        InstallCoins(container);
        bus = container.Resolve<platform::SignalBus>();
    }

    CoinsPanel* ShowCoinsPanel() {
        ShowAndWait(Meta::UI::UIPanels::CoinsPanel);
        auto* panel = manager->TryGetPanel<CoinsPanel>(Meta::UI::UIPanels::CoinsPanel);
        EXPECT_NE(panel, nullptr);
        return panel;
    }

    // A screen element the coins fly from: the lower middle of the screen.
    platform::GameObject* MakeSource() {
        platform::GameObject* source = world.CreateGameObject("RewardButton");
        source->GetTransform().SetPosition({540.0f, 700.0f, 0.0f});
        return source;
    }

    void Announce(platform::GameObject* source, double amount, std::function<void()> callback) {
        bus->Fire(CoinsAwaiter{platform::Ref<platform::GameObject>(source), amount, std::move(callback)});
    }

    std::shared_ptr<User> user;
    std::shared_ptr<platform::SignalBus> bus;
};

}  // namespace skrivo::test
