/*
 * Runs the interface installer against the real asset catalogue, once after the preload label has
 * been loaded and once without it. The fixture builds a loader whose deferred work goes through
 * the world's scheduler, so queued work waits until a test steps the world. Each test hands that
 * world, container and loader to the installer and then checks what was bound.
 */
#include <gtest/gtest.h>

#include "app/boot/game_types.h"
#include "app/boot/interface_installer.h"
#include "framework/asset_provider/assets_provider.h"
#include "game_flow/flow_services.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/asset_loader.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/services/localization.h"
#include "platform/templates/component_registry.h"
#include "platform/ui/ui_resources.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo {
namespace {

class InterfaceInstallerTest : public ::testing::Test {
protected:
    // Declared first so it is destroyed last: the loader's callback captures this fixture and uses
    // the world's scheduler.
    platform::World world;
    platform::Container container;
    std::shared_ptr<platform::AssetLoader> loader;

    void SetUp() override {
        auto catalog = platform::AssetCatalog::LoadFile("assets/catalog.json");
        ASSERT_TRUE(catalog.has_value());
        loader = std::make_shared<platform::AssetLoader>(
            *catalog, "assets",
            [this](std::function<void()> work) { world.GetScheduler().NextFrame(std::move(work)).Detach(); });
        RegisterGameAssetTypes(*loader);
        auto registry = std::make_shared<platform::ComponentRegistry>();
        RegisterGameComponents(*registry);
        container.Bind<platform::ComponentRegistry>().FromInstance(registry);
        container.Bind<AssetsProvider>().FromInstance(std::make_shared<AssetsProvider>(loader));
    }
};

TEST_F(InterfaceInstallerTest, AfterThePreloadTheGameFlowShowsRealPanels) {
    auto preload = loader->LoadByLabel(platform::PreloadLabel);
    // Five frames at most, so a load that stalls fails the test instead of hanging it.
    for (int i = 0; i < 5 && !preload.IsDone(); ++i) world.Step(1.0f / 60);
    UIManager* manager = InterfaceInstaller::InstallBindings(world, container, *loader);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(container.Resolve<UIManager>().get(), manager);
    EXPECT_TRUE(container.Resolve<platform::ILocalization>()->HasKey("popup_button_ok"));
    EXPECT_NE(container.Resolve<platform::UiResources>()->DefaultFont(), nullptr);

    container.Resolve<IPanelManager>()->ShowPanel(Meta::UI::UIPanels::NotificationPopupPanel);
    // The panel need not be up at once; it gets up to 30 frames, half a second of world time.
    for (int i = 0; i < 30 && !manager->IsShow(Meta::UI::UIPanels::NotificationPopupPanel); ++i) {
        world.Step(1.0f / 60);
    }
    EXPECT_TRUE(manager->IsShow(Meta::UI::UIPanels::NotificationPopupPanel));
}

TEST_F(InterfaceInstallerTest, WithoutThePreloadItSaysSoAndBindsNoManager) {
    platform::LogCapture log;
    EXPECT_EQ(InterfaceInstaller::InstallBindings(world, container, *loader), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::Error, "UI/UIManager"));
    EXPECT_FALSE(container.HasBinding<IPanelManager>());
    // Stepping once more shows that a failed install leaves a world that can still run.
    world.Step(1.0f / 60);
}

}  // namespace
}  // namespace skrivo
