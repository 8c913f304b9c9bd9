// The module installation: which parts are bound under which classes, the order of kinds, and
// the registration of a module container.

#include <gtest/gtest.h>

#include "framework/modules/prefab_module_installer.h"
#include "modules_world.h"

namespace skrivo {
namespace {

using testing::AlphaModule;
using testing::BetaModule;
using testing::HoldingModule;
using testing::ModulesWorld;
using testing::StrayPart;
using testing::TestUi;
using testing::TestView;

TEST(ModuleInstallation, AModuleIsBoundAsModuleByNameAsItsOwnClassAndItsInterfaces) {
    ModulesWorld run;
    run.AddModule("HoldingModule", 0, [](platform::GameObject& root) {
        root.AddComponent<TestUi>();
        root.AddComponent<TestView>();
        root.AddComponent<HoldingModule>();
    });
    run.Install();
    ASSERT_NE(run.Load("HoldingModule"), nullptr);

    const skrivo::Container& record = run.modules->Container().GetContainer("HoldingModule");
    platform::Container& context = *record.Module->Context;
    EXPECT_EQ(context.Resolve<Module>().get(), record.Module);
    EXPECT_EQ(context.Resolve<Module>("HoldingModule").get(), record.Module);
    EXPECT_EQ(context.Resolve<HoldingModule>().get(), record.Module);
    EXPECT_EQ(dynamic_cast<Module*>(context.Resolve<ILoadingWaiter>().get()), record.Module);
    ASSERT_NE(record.View, nullptr);
    EXPECT_EQ(record.View->BaseModule, record.Module) << "the view is injected with its module";
    EXPECT_NE(record.Ui, nullptr);
    EXPECT_EQ(context.Resolve<TestView>().get(), record.View);
    EXPECT_EQ(run.modules->Container().GetModulesRealisation<ILoadingWaiter>().size(), 1u);
}

TEST(ModuleInstallation, AModulesInterfaceFollowsItsModuleAndAsksForItsStartPanel) {
    ModulesWorld run;
    run.AddModule("AlphaModule", 0, [](platform::GameObject& root) {
        root.AddComponent<testing::AlphaUi>()->m_startPanelRef =
            PanelAssetReference("0123456789abcdef0123456789abcdef");
        root.AddComponent<AlphaModule>();
    });
    run.Install();
    ASSERT_NE(run.Load("AlphaModule"), nullptr);
    size_t mark = testing::Journal().size();
    run.modules->TryShowModule("AlphaModule");
    run.modules->TryHideModule("AlphaModule");
    EXPECT_EQ(ModulesWorld::Since(mark),
              (std::vector<std::string>{"AlphaModule.OnShow", "AlphaUi.OnShow", "Event.Show AlphaModule",
                                        "AlphaUi.OnHide", "Event.Hide AlphaModule", "AlphaModule.OnHide"}))
        << "the interface subscribed to its module before the controller did";
    EXPECT_TRUE(
        run.log.ContainsSubstring(platform::LogLevel::Error, "no panel manager to show its start panel"))
        << "this world has no panel manager";
}

TEST(ModuleInstallation, PartsOfAnUnknownKindAreLoggedAndTwoModulesInOneContainerUseTheFirst) {
    ModulesWorld run;
    run.AddModule("AlphaModule", 0, [](platform::GameObject& root) {
        root.AddComponent<StrayPart>();
        root.AddComponent<AlphaModule>();
        root.AddComponent<BetaModule>();
    });
    run.Install();
    Module* module = run.Load("AlphaModule");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->TypeName(), "AlphaModule");
    EXPECT_TRUE(run.log.ContainsSubstring(platform::LogLevel::Error, "Unknown base type for "));
    EXPECT_TRUE(run.log.ContainsSubstring(platform::LogLevel::Error, "that: AlphaModule, BetaModule"));
    EXPECT_EQ(run.modules->Container().TryGetModule("BetaModule"), nullptr);
}

TEST(ModuleInstallation, ASecondModuleOfARegisteredNameIsRefused) {
    ModulesContainer registry;
    platform::World world;
    platform::Container first;
    platform::Container second;
    auto* a = world.CreateGameObject("A")->AddComponent<AlphaModule>();
    auto* b = world.CreateGameObject("B")->AddComponent<AlphaModule>();
    registry.Add({a, nullptr, nullptr}, first);
    EXPECT_THROW(registry.Add({b, nullptr, nullptr}, second), std::invalid_argument);
    EXPECT_THROW(registry.GetModule("Missing"), std::out_of_range);
    try {
        registry.GetContainer("Missing");
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(),
                     "Modules.Core.Modules.Scripts.ReworkModules.Container 'Missing' not found");
    }
}

}  // namespace
}  // namespace skrivo
