// The screens after a level in the real game: the configured steps run one after the other,
// each waiting for its module or panel to hide, and the sequence always ends with the return
// to the menu; after a failure the lose or the restart panel comes first; a step naming a
// module or panel that does not exist costs one error and is skipped.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/modules/loader_configs.h"
#include "framework/modules/module_bindings.h"
#include "framework/modules/prefab_module_installer.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "result_screen_world.h"

namespace skrivo {
namespace {

using testing::ResultScreenWorld;
using Item = ResultScreenWorld::Item;
using Type = ResultScreenWorld::Type;
using Panels = ResultScreenWorld::Panels;

// The type decides which name is read: a module step uses m_moduleName, a panel step m_uiPanel.
// With `onDefeat` false the step is skipped after a failed level; after a win the flag makes no
// difference.
Item ModuleStep(std::string name, bool onDefeat = true) {
    Item item{Type::Module};
    item.m_moduleName = std::move(name);
    item.m_onDefeat = onDefeat;
    return item;
}
// The counterpart of ModuleStep for a panel, named by its UI key.
Item PanelStep(std::string name, bool onDefeat = true) {
    Item item{Type::UIPanel};
    item.m_uiPanel = std::move(name);
    item.m_onDefeat = onDefeat;
    return item;
}
// Keeps the default m_onDefeat, with which the result is shown after a failure too.
const Item ResultStep{Type::Result};

// A module that another step of the sequence shows, made from a small template.
class StepModule final : public ModuleBindings<StepModule, Module> {};

// Does by hand what loading a module involves: the component type is registered, a loader entry
// added, the template built in a container of its own, and that container initialized. Call it
// before Show, so that the sequence finds the module when its step comes.
void AddStepModule(ResultScreenWorld& run) {
    auto registry = run.game.Resolve<platform::ComponentRegistry>();
    // Must come before the template is instantiated, because the template names its components by
    // these registered strings.
    registry->Register<StepModule>("StepModule");
    auto config = std::make_shared<LoadingModuleConfig>();
    // The same name has to appear here, in the template and in the ModuleStep that shows the
    // module.
    config->m_name = "StepModule";
    config->m_loadMode = 0;
    run.game.Resolve<LoaderConfigs>()->m_configs.push_back(config);
    auto source =
        platform::Template::FromJson(*platform::ParseJson(R"({"objects": [{"id": "root", "name": "StepModule",
            "components": [{"type": "PrefabModuleInstaller"}, {"type": "StepModule"}]}]})"),
                                     "step_module.json");
    // As the framework loads a module template: a container of its own, kept on the module's root.
    std::unique_ptr<platform::Container> context = run.game.Container().CreateSubContainer();
    // The reference outlives the move of `context` below: moving the unique_ptr hands over
    // ownership but leaves the container where it is.
    platform::Container& moduleContainer = *context;
    auto* installer = platform::TemplateInstantiator(*registry).InstantiateAs<PrefabModuleInstaller>(
        *source, run.game.World(), moduleContainer);
    ASSERT_NE(installer, nullptr);
    // From here the module's root object owns the container, so the two live and die together.
    installer->GetGameObject()->AddComponent<ObjectContext>(std::move(context));
    // Comes last, once the installer and the module are built and the container has its owner.
    moduleContainer.Initialize();
}

// False both for a module that is not there and for one that is there but hidden.
bool StepModuleShown(ResultScreenWorld& run) {
    Module* module = run.modules->Container().TryGetModule("StepModule");
    return module != nullptr && module->IsShowed.Value();
}

TEST(ResultSequence, AnEmptySequenceReturnsToTheMenuAtOnce) {
    ResultScreenWorld run;
    // No step shows the payout widget, so the record's 30 coins stay unpaid.
    run.config->m_resultScreenItems.clear();
    run.Show(true, 30);
    // The limit of 5 steps is the point of the test: nothing is shown, so nothing may be waited
    // for.
    EXPECT_TRUE(run.game.StepUntil([&] { return run.returnedToMenu == 1; }, 5))
        << "within the frames of its load";
    EXPECT_FALSE(run.ModuleShown());
    EXPECT_DOUBLE_EQ(run.Earned(), 0.0);
}

TEST(ResultSequence, OnAWinTheResultThenAModuleThenAPanelEachWaitingForTheLastToHide) {
    ResultScreenWorld run;
    AddStepModule(run);
    run.config->m_resultScreenItems = {ResultStep, ModuleStep("StepModule", false),
                                       PanelStep("CoinsPanel", false)};
    run.multipliers->m_levelMultipliersItems.clear();
    run.Show(true, 30);
    ASSERT_TRUE(run.WaitShown(Panels::ResultPanel));
    // Checked while the result is still open; a sequence that started its steps together would
    // fail here.
    EXPECT_FALSE(StepModuleShown(run));
    ASSERT_TRUE(run.TapWhenReady("ContinueButton"));
    EXPECT_TRUE(run.game.StepUntil([&] { return StepModuleShown(run); })) << "the module follows the result";
    EXPECT_DOUBLE_EQ(run.Earned(), 30.0);
    // A full second passes without input, to show that the sequence does not move on by itself
    // while the module is open.
    run.game.Seconds(1.0f);
    EXPECT_EQ(run.returnedToMenu, 0) << "the module is waited for";

    // Hidden from outside, as the module has no button of its own; the sequence has to notice the
    // hiding and go on.
    run.modules->HideModule("StepModule");
    ASSERT_TRUE(run.WaitShown(Panels::CoinsPanel)) << "then the panel step";
    run.game.Seconds(1.0f);
    EXPECT_EQ(run.returnedToMenu, 0) << "the panel is waited for";
    run.ui->HidePanel(Panels::CoinsPanel);
    EXPECT_TRUE(run.game.StepUntil([&] { return run.returnedToMenu == 1; }));
    EXPECT_FALSE(run.ModuleShown());
    // Still 30: the two steps after the result must not pay again.
    EXPECT_DOUBLE_EQ(run.Earned(), 30.0);
}

TEST(ResultSequence, OnAFailureTheLosePanelComesFirstAndStepsNotForDefeatsAreSkipped) {
    ResultScreenWorld run;
    AddStepModule(run);
    // The panel step stands first in the list, yet the lose panel precedes the whole list and the
    // step is then skipped for its false flag.
    run.config->m_resultScreenItems = {PanelStep("CoinsPanel", false), ResultStep,
                                       ModuleStep("StepModule", false)};
    run.Show(false, 12);
    ASSERT_TRUE(run.WaitShown(Panels::LosePanel));
    // Has to be checked now, since the result panel brings up the coins panel itself later on.
    EXPECT_FALSE(run.Shown(Panels::CoinsPanel));
    EXPECT_NE(run.Reachable("ReviveVideoButton"), nullptr);
    ASSERT_TRUE(run.TapWhenReady("NoThanksButton"));
    ASSERT_TRUE(run.WaitShown(Panels::ResultPanel)) << "leaving the lose panel shows the result";
    EXPECT_FALSE(run.Shown(Panels::LosePanel));
    EXPECT_EQ(run.Reachable("ContinueButton"), nullptr);
    EXPECT_NE(run.Reachable("RetryButton"), nullptr);
    // The second decline is the result panel's button; the first one, of the same name, belonged
    // to the lose panel.
    ASSERT_TRUE(run.TapWhenReady("NoThanksButton"));
    EXPECT_TRUE(run.game.StepUntil([&] { return run.returnedToMenu == 1; }));
    EXPECT_FALSE(StepModuleShown(run)) << "not after a defeat";
    EXPECT_DOUBLE_EQ(run.Earned(), 12.0) << "the coins collected before the failure";
    EXPECT_EQ(run.replayed, 0);
}

TEST(ResultSequence, WithRestartsLeftTheRestartPanelReplaysWithoutAVideo) {
    ResultScreenWorld run;
    run.config->m_resultScreenItems = {ResultStep};
    // The third argument leaves 2 restarts, which selects the restart panel; the other failures
    // here pass none and get the lose panel.
    run.Show(false, 12, 2);
    ASSERT_TRUE(run.WaitShown(Panels::RestartPanel));
    EXPECT_EQ(run.Reachable("ReviveVideoButton"), nullptr);
    ASSERT_TRUE(run.TapWhenReady("RestartButton"));
    // The replay is reported within the two frames of the tap itself, with no video in between.
    EXPECT_EQ(run.replayed, 1);
    EXPECT_FALSE(run.ModuleShown());
    // Gives the panel time to leave, and a wrongly continued sequence time to reach the menu.
    run.game.Seconds(1.0f);
    EXPECT_FALSE(run.Shown(Panels::RestartPanel));
    EXPECT_EQ(run.returnedToMenu, 0);
    EXPECT_DOUBLE_EQ(run.Earned(), 0.0);
}

TEST(ResultSequence, WithoutTheLosePanelAFailureShowsTheResultDirectly) {
    ResultScreenWorld run;
    run.config->m_resultScreenItems = {ResultStep};
    // With the lose panel switched off, the failure goes straight to the first configured step.
    run.config->m_showLosePanelOnLose = false;
    run.Show(false, 0);
    ASSERT_TRUE(run.WaitShown(Panels::ResultPanel));
    EXPECT_FALSE(run.Shown(Panels::LosePanel));
}

TEST(ResultSequence, AWatchedReviveVideoReplaysTheLevel) {
    ResultScreenWorld run;
    run.config->m_resultScreenItems = {ResultStep};
    // One answer is queued, so it covers the first video; the second has none and is watched to
    // its end.
    run.ads->QueueRewarded({.choice = platform::AdViewerChoice::CloseEarly});
    run.Show(false, 0);
    ASSERT_TRUE(run.WaitShown(Panels::LosePanel));
    ASSERT_TRUE(run.TapWhenReady("ReviveVideoButton"));
    // This is game time and does not count towards the wall-clock pause needed before the second
    // video.
    run.game.Seconds(1.0f);
    EXPECT_EQ(run.replayed, 0) << "a video closed early revives nothing";
    EXPECT_TRUE(run.Shown(Panels::LosePanel));

    // The ads proxy refuses a second video within half a second of wall-clock time.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(run.TapWhenReady("ReviveVideoButton"));
    EXPECT_TRUE(run.game.StepUntil([&] { return run.replayed == 1; }));
    EXPECT_FALSE(run.ModuleShown());
    EXPECT_EQ(run.returnedToMenu, 0);
    // A countdown that outlived its panel would open the result during these seconds, although the
    // level is being replayed.
    run.game.Seconds(6.0f);
    EXPECT_FALSE(run.Shown(Panels::ResultPanel)) << "the countdown went with the panel";
}

TEST(ResultSequence, TheLosePanelsCountdownLeavesToTheResult) {
    ResultScreenWorld run;
    run.config->m_resultScreenItems = {ResultStep};
    // Shortened to 2 seconds: the panel must still be there after 1 second and then leave without
    // any tap.
    run.config->m_retryTimerSeconds = 2.0f;
    run.Show(false, 0);
    ASSERT_TRUE(run.WaitShown(Panels::LosePanel));
    run.game.Seconds(1.0f);
    EXPECT_TRUE(run.Shown(Panels::LosePanel));
    ASSERT_TRUE(run.WaitShown(Panels::ResultPanel));
    EXPECT_FALSE(run.Shown(Panels::LosePanel));
    EXPECT_EQ(run.replayed, 0);
}

TEST(ResultSequence, StepsNamingNothingCostOneErrorEachAndTheSequenceGoesOn) {
    ResultScreenWorld run;
    // Four of the six steps cannot be shown: two unknown modules, one unknown panel and one panel
    // without a template. GiftsModule and the result add no error, which makes the 4 expected
    // below.
    run.config->m_resultScreenItems = {ModuleStep("NoSuchModule"),
                                       PanelStep("NoSuchPanel"),
                                       PanelStep("LootboxPanel"),
                                       ModuleStep("GiftsModule"),
                                       ResultStep,
                                       ModuleStep("AnotherMissingModule")};
    run.multipliers->m_levelMultipliersItems.clear();
    // Cleared after the game has started and before the sequence, so that the count covers the
    // sequence alone.
    run.game.log.Clear();
    run.Show(true, 30);
    // Reaching the result without a tap shows that the four steps before it did not hold up the
    // sequence.
    ASSERT_TRUE(run.WaitShown(Panels::ResultPanel));
    EXPECT_TRUE(run.game.log.ContainsSubstring(platform::LogLevel::Error, "m_moduleName=NoSuchModule"));
    EXPECT_TRUE(run.game.log.ContainsSubstring(platform::LogLevel::Error, "m_uiPanel=NoSuchPanel"));
    // A panel constant whose template the game does not have.
    EXPECT_TRUE(run.game.log.ContainsSubstring(platform::LogLevel::Error, Panels::LootboxPanel));
    ASSERT_TRUE(run.TapWhenReady("ContinueButton"));
    EXPECT_TRUE(run.game.StepUntil([&] { return run.returnedToMenu == 1; }));
    // Checked this late because the step stands after the result and is not reached until the
    // player continues.
    EXPECT_TRUE(
        run.game.log.ContainsSubstring(platform::LogLevel::Error, "m_moduleName=AnotherMissingModule"));
    EXPECT_EQ(run.game.log.Count(platform::LogLevel::Error), 4u) << "one per step that names nothing";
    EXPECT_DOUBLE_EQ(run.Earned(), 30.0) << "the coins already paid stay";
    EXPECT_FALSE(run.ModuleShown());
}

}  // namespace
}  // namespace skrivo
