// The module installation: which parts are bound under which classes, the order of kinds, and
// the registration of a module container.

#include <gtest/gtest.h>

#include "framework/modules/module_state_behaviour.h"
#include "framework/modules/prefab_module_installer.h"
#include "modules_world.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"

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

    // Two kinds of container meet here: the registry's record of a module with its view and
    // interface, and the platform container in which the parts are bound.
    const skrivo::Container& record = run.modules->Container().GetContainer("HoldingModule");
    platform::Container& context = *record.Module->Context;
    // The four lookups, by base class, by base class and name, by own class and by interface, must
    // lead to the same object and not to new instances.
    EXPECT_EQ(context.Resolve<Module>().get(), record.Module);
    EXPECT_EQ(context.Resolve<Module>("HoldingModule").get(), record.Module);
    EXPECT_EQ(context.Resolve<HoldingModule>().get(), record.Module);
    // The interface pointer may have another address than the Module pointer of the same object,
    // so it is cast across to Module before the two are compared.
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
        // The reference is well formed, so the interface does ask for its panel on show; the error
        // checked at the end of the test depends on that.
        root.AddComponent<testing::AlphaUi>()->m_startPanelRef =
            PanelAssetReference("0123456789abcdef0123456789abcdef");
        root.AddComponent<AlphaModule>();
    });
    run.Install();
    ASSERT_NE(run.Load("AlphaModule"), nullptr);
    // The journal already holds entries from the load. Remembering its length here limits the
    // comparison to what showing and hiding add.
    size_t mark = testing::Journal().size();
    run.modules->TryShowModule("AlphaModule");
    run.modules->TryHideModule("AlphaModule");
    // On show the module's own OnShow runs before its subscribers hear of it; on hide the
    // subscribers go first and the module's OnHide comes last. Within both, the interface is told
    // before the event goes out.
    EXPECT_EQ(ModulesWorld::Since(mark),
              (std::vector<std::string>{"AlphaModule.OnShow", "AlphaUi.OnShow", "Event.Show AlphaModule",
                                        "AlphaUi.OnHide", "Event.Hide AlphaModule", "AlphaModule.OnHide"}))
        << "the interface subscribed to its module before the controller did";
    EXPECT_TRUE(
        run.log.ContainsSubstring(platform::LogLevel::Error, "no panel manager to show its start panel"))
        << "this world has no panel manager";
}

class IShowingState {
public:
    // The virtual function makes the class polymorphic, which the dynamic_cast in the test below
    // needs.
    virtual ~IShowingState() = default;
};
// The template arguments name the classes to bind under: the behaviour's own class and the
// interface it answers for.
class ShowingState final : public ModuleStateBehaviour<ShowingState, IShowingState> {};
class PlainState final : public platform::StateMachineBehaviour {};

TEST(ModuleInstallation, StateBehavioursOfTheModulesAnimatorsAreBoundInItsContainer) {
    ModulesWorld run;
    ShowingState* showing = nullptr;
    run.AddModule("AlphaModule", 0, [&showing](platform::GameObject& root) {
        root.AddComponent<AlphaModule>();
        // On an inactive child: the installation looks there too.
        platform::GameObject* panel = root.GetWorld().CreateGameObject("Panel");
        panel->GetTransform().SetParent(&root.GetTransform());
        panel->SetActive(false);
        auto* animator = panel->AddComponent<platform::Animator>();
        animator->SetController(platform::ParseAnimatorController(
            R"({"layers": [{"states": [{"name": "hidden"}, {"name": "showing"}]}]})", "panel.json"));
        auto state = std::make_unique<ShowingState>();
        // The plain pointer is taken before ownership moves to the state machine, so that the test
        // can check that the container resolves this very instance and not another one.
        showing = state.get();
        ASSERT_TRUE(animator->GetStateMachine()->AddBehaviour(0, "showing", std::move(state)));
        // The counterpart sits in the same animator but derives straight from the platform class.
        // It shows that the installation picks out behaviours by their base class and does not
        // bind whatever it finds.
        ASSERT_TRUE(animator->GetStateMachine()->AddBehaviour(0, "hidden", std::make_unique<PlainState>()));
    });
    run.Install();
    Module* module = run.Load("AlphaModule");
    ASSERT_NE(module, nullptr);
    platform::Container& context = *module->Context;
    EXPECT_EQ(context.Resolve<ShowingState>().get(), showing);
    EXPECT_EQ(dynamic_cast<ShowingState*>(context.Resolve<IShowingState>().get()), showing);
    EXPECT_FALSE(context.HasBinding<PlainState>()) << "a behaviour that does not ask to be bound is not";
}

TEST(ModuleInstallation, PartsOfAnUnknownKindAreLoggedAndTwoModulesInOneContainerUseTheFirst) {
    ModulesWorld run;
    run.AddModule("AlphaModule", 0, [](platform::GameObject& root) {
        // This part is none of the kinds the installation knows. It costs an error line, but the
        // module beside it is still installed.
        root.AddComponent<StrayPart>();
        root.AddComponent<AlphaModule>();
        // Added after AlphaModule, so it is the one passed over: the error lists both in the order
        // they were added, and BetaModule is not registered.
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
    // The objects have different names, "A" and "B", but both carry an AlphaModule. The registry
    // goes by the module's name, so the second Add clashes with the first.
    auto* a = world.CreateGameObject("A")->AddComponent<AlphaModule>();
    auto* b = world.CreateGameObject("B")->AddComponent<AlphaModule>();
    // A record may come without a view and an interface; the module and its container are enough
    // to register it.
    registry.Add({a, nullptr, nullptr}, first);
    EXPECT_THROW(registry.Add({b, nullptr, nullptr}, second), std::invalid_argument);
    EXPECT_THROW(registry.GetModule("Missing"), std::out_of_range);
    // EXPECT_THROW checks just the type of an exception, so the message is compared in a catch
    // block.
    try {
        registry.GetContainer("Missing");
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(),
                     "Modules.Core.Modules.Scripts.ReworkModules.Container 'Missing' not found");
    }
}

}  // namespace
}  // namespace skrivo
