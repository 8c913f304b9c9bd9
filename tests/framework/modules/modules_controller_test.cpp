// The modules controller: validation, loading on demand, show and hide with their events,
// unloading on hide, and a caller chaining modules the way the result screen does.

#include <gtest/gtest.h>

#include <deque>

#include "framework/modules/modules_controller.h"
#include "modules_world.h"

namespace skrivo {
namespace {

using testing::AlphaModule;
using testing::ArgsModule;
using testing::BetaModule;
using testing::CountArgs;
using testing::GammaModule;
using testing::Journal;
using testing::ModulesWorld;
using testing::OtherArgs;
using testing::PositiveValidator;
using testing::SwitchValidator;
using Entries = std::vector<std::string>;

// Without the unload flag a hidden module stays loaded, so a test can look at the same object
// before and after a hide.
constexpr int Keep = 0;
constexpr int Unload = LoadingModuleConfig::UnloadOnHideFlag;

// The module is loaded beforehand, so showing it needs no further frame and each result can be
// checked straight after its call.
TEST(ModulesController, ARegisteredModuleIsShownDuringTheCallOnlyWhenItsValidatorAccepts) {
    ModulesWorld run;
    auto validator = std::make_shared<SwitchValidator>();
    run.AddModule<AlphaModule>(Keep, validator);
    run.Install();
    ASSERT_NE(run.Load("AlphaModule"), nullptr);

    validator->Allow = false;
    // The mark excludes the entries written while loading. It serves both halves of the test
    // because the refused attempt must add nothing to the journal.
    size_t mark = Journal().size();
    EXPECT_FALSE(run.modules->TryShowModule("AlphaModule"));
    EXPECT_EQ(ModulesWorld::Since(mark), Entries{});

    validator->Allow = true;
    EXPECT_TRUE(run.modules->TryShowModule("AlphaModule"));
    // The module's own OnShow runs before listeners of the show event hear of it.
    EXPECT_EQ(ModulesWorld::Since(mark), (Entries{"AlphaModule.OnShow", "Event.Show AlphaModule"}));
    EXPECT_TRUE(run.modules->Container().GetModule("AlphaModule").IsShowed.Value());
}

TEST(ModulesController, AModuleNotLoadedYetIsShownAtTheEndOfTheFrameItsLoadCompletes) {
    ModulesWorld run;
    run.AddModule<AlphaModule>(Unload);
    run.Install();

    EXPECT_TRUE(run.modules->TryShowModule("AlphaModule"));
    // The true above means that the request was accepted, not that the module exists: the scene
    // loader builds the scene a frame later, so the container is still empty here.
    EXPECT_EQ(run.modules->Container().TryGetModule("AlphaModule"), nullptr);
    run.Step(2);
    EXPECT_EQ(Journal(), (Entries{"LoadScene AlphaModule", "AlphaModule.OnInit", "Event.Added AlphaModule",
                                  "AlphaModule.OnShow", "Event.Show AlphaModule"}));
}

TEST(ModulesController, UnknownAndRefusedNamesAnswerFalseWithoutALogLine) {
    ModulesWorld run;
    run.AddModule<AlphaModule>(Unload, std::make_shared<PositiveValidator>());
    run.Install();
    EXPECT_FALSE(run.modules->TryShowModule("NoSuchModule"));
    EXPECT_FALSE(run.modules->IsCanShow("NoSuchModule"));
    // PositiveValidator wants a value above zero, so CountArgs(0) is refused here and CountArgs(2)
    // passes on the next line.
    EXPECT_FALSE(run.modules->TryShowModule("AlphaModule", std::make_shared<CountArgs>(0)));
    EXPECT_TRUE(run.modules->IsCanShow("AlphaModule", std::make_shared<CountArgs>(2)));
    // Arguments of the wrong type are a caller's error and throw; they are not turned into a false
    // like a value the validator refuses.
    EXPECT_THROW(run.modules->IsCanShow("AlphaModule", std::make_shared<OtherArgs>()), std::bad_cast);
    EXPECT_EQ(run.log.Count(platform::LogLevel::Error), 0u);
    // Hiding has a stricter contract than showing: an unknown name throws instead of answering
    // false.
    EXPECT_THROW(run.modules->TryHideModule("NoSuchModule"), std::out_of_range);
}

TEST(ModulesController, ShowingAShownModuleAgainRunsOnShowWithTheNewArgumentsAndRaisesNoSecondEvent) {
    ModulesWorld run;
    run.AddModule<ArgsModule>(Keep);
    run.Install();
    // The cast holds because AddModule names the configuration after the class, so this name can
    // only yield an ArgsModule. A failed load gives null, which the next line catches.
    auto* module = static_cast<ArgsModule*>(run.Load("ArgsModule"));
    ASSERT_NE(module, nullptr);

    size_t mark = Journal().size();
    run.modules->TryShowModule("ArgsModule", std::make_shared<CountArgs>(1));
    run.modules->TryShowModule("ArgsModule", std::make_shared<CountArgs>(2));
    // Both calls reach OnShow, with 1 and then 2, but the event marks only the change from hidden
    // to shown and so appears once.
    EXPECT_EQ(ModulesWorld::Since(mark),
              (Entries{"ArgsModule.OnShow 1", "Event.Show ArgsModule", "ArgsModule.OnShow 2"}));
    EXPECT_EQ(module->Args->Value, 2);
    // Show is called on the module itself here, so the type check is seen to belong to the module
    // and not only to a validator.
    EXPECT_THROW(module->Show(std::make_shared<OtherArgs>()), std::bad_cast);
}

TEST(ModulesController, HidingClearsTheArgumentsAndReleasesOnlyTheSubscriptionsMadeWhileShown) {
    ModulesWorld run;
    run.AddModule<ArgsModule>(Keep);
    run.Install();
    auto* module = static_cast<ArgsModule*>(run.Load("ArgsModule"));
    ASSERT_NE(module, nullptr);
    run.modules->TryShowModule("ArgsModule", std::make_shared<CountArgs>(5));
    // Both counters start again from zero, so calls made while loading and showing don't count and
    // only the change after the hide does.
    module->InitCalls = module->ShowCalls = 0;

    run.modules->TryHideModule("ArgsModule");
    EXPECT_EQ(module->Args, nullptr);
    EXPECT_EQ(module->BaseArgs, nullptr);
    EXPECT_EQ(module->CurrentSubscriptionStage, SubscriptionStage::Inactive);
    // Going from 0 to 1 notifies whoever is still subscribed, which tells the two subscription
    // stages apart.
    module->Counter.SetValue(1);
    EXPECT_EQ(module->InitCalls, 1) << "subscribed in OnInit: kept while the module lives";
    EXPECT_EQ(module->ShowCalls, 0) << "subscribed in OnShow: released on hide";
    EXPECT_NE(run.modules->Container().TryGetModule("ArgsModule"), nullptr) << "kept: no UnloadOnHide";

    size_t mark = Journal().size();
    // The second hide is accepted quietly: it neither throws nor writes OnHide or the event again.
    run.modules->TryHideModule("ArgsModule");
    EXPECT_EQ(ModulesWorld::Since(mark), Entries{}) << "a hidden module is not hidden again";
}

TEST(ModulesController, AModuleConfiguredToUnloadOnHideIsRemovedAndLoadedAfreshWhenShownAgain) {
    ModulesWorld run;
    run.AddModule<AlphaModule>(Unload);
    run.Install();
    run.modules->TryShowModule("AlphaModule");
    run.Step(2);

    size_t mark = Journal().size();
    run.modules->TryHideModule("AlphaModule");
    // Unloading is given frames to finish, as loading is. On a hide the event comes before the
    // module's OnHide, the reverse of a show, and OnDeInit comes last, after the removal event.
    run.Step(2);
    EXPECT_EQ(ModulesWorld::Since(mark),
              (Entries{"Event.Hide AlphaModule", "AlphaModule.OnHide", "UnloadScene AlphaModule",
                       "Event.Removed AlphaModule", "AlphaModule.OnDeInit"}));
    EXPECT_EQ(run.modules->Container().ModuleContainersCount(), 0);

    // Nothing of the first instance is left in the container, so this request goes through the
    // whole load again and needs its own frames before the check.
    EXPECT_TRUE(run.modules->TryShowModule("AlphaModule"));
    run.Step(2);
    EXPECT_TRUE(run.modules->Container().GetModule("AlphaModule").IsShowed.Value());
}

TEST(ModulesController, TheActiveModuleIsTheEarliestRegisteredOneThatIsShown) {
    ModulesWorld run;
    run.AddModule<AlphaModule>(Keep);
    run.AddModule<BetaModule>(Keep);
    run.Install();
    // Alpha comes first both in the configurations and in loading. That order decides, so Alpha
    // takes over from Beta once shown, although Beta was shown earlier.
    Module* alpha = run.Load("AlphaModule");
    Module* beta = run.Load("BetaModule");
    EXPECT_EQ(run.modules->Container().GetActiveModule(), nullptr);
    run.modules->TryShowModule("BetaModule");
    EXPECT_EQ(run.modules->Container().GetActiveModule(), beta);
    run.modules->TryShowModule("AlphaModule");
    EXPECT_EQ(run.modules->Container().GetActiveModule(), alpha);
}

// The way the result screen runs its queue: the next entry when TryShowModule answers false or
// when the module shown is hidden.
class ModuleChain {
public:
    ModuleChain(ModulesController& modules, std::deque<std::string> queue)
        : m_modules(modules), m_queue(std::move(queue)) {
        // The delegate keeps a pointer to this chain, so the chain must stay at its address and be
        // alive whenever the controller raises a hide.
        modules.OnModuleHideEvent.Add(platform::Delegate<void(Module&)>::Bind(this, &ModuleChain::OnHidden));
    }
    // Takes entries until one is accepted, then returns and waits for OnHidden to call it again.
    // In the test below the first call stops at Alpha, the second skips Beta and NoSuchModule and
    // stops at Gamma, and the third finds the queue empty and sets finished.
    void Next() {
        while (!m_queue.empty()) {
            std::string name = m_queue.front();
            // The entry leaves the queue before it is tried, so a hide raised during TryShowModule
            // would go on to the following entry and not repeat this one.
            m_queue.pop_front();
            if (m_modules.TryShowModule(name)) {
                shown.push_back(name);
                return;
            }
            skipped.push_back(name);
        }
        finished = true;
    }
    std::vector<std::string> shown;
    std::vector<std::string> skipped;
    bool finished = false;

private:
    // Any hide advances the queue, whichever module it was.
    void OnHidden(Module&) { Next(); }
    ModulesController& m_modules;
    std::deque<std::string> m_queue;
};

TEST(ModulesController, ACallerChainsModulesOnRefusalsAndOnHideEvents) {
    ModulesWorld run;
    auto refusing = std::make_shared<SwitchValidator>();
    refusing->Allow = false;
    run.AddModule<AlphaModule>(Unload);
    run.AddModule<BetaModule>(Unload, refusing);
    run.AddModule<GammaModule>(Unload);
    run.Install();

    // The two names in the middle are turned down for different reasons, a validator and a missing
    // configuration, and the chain must treat both alike.
    ModuleChain chain(*run.modules, {"AlphaModule", "BetaModule", "NoSuchModule", "GammaModule"});
    chain.Next();
    run.Step(2);
    EXPECT_TRUE(run.modules->Container().GetModule("AlphaModule").IsShowed.Value());

    // The hide event calls Next from within this hide, so Gamma is requested while Alpha is on its
    // way out. The two frames below cover both.
    run.modules->HideModule("AlphaModule");
    run.Step(2);
    EXPECT_EQ(chain.skipped, (Entries{"BetaModule", "NoSuchModule"}));
    EXPECT_TRUE(run.modules->Container().GetModule("GammaModule").IsShowed.Value());

    run.modules->HideModule("GammaModule");
    run.Step(2);
    EXPECT_EQ(chain.shown, (Entries{"AlphaModule", "GammaModule"}));
    EXPECT_TRUE(chain.finished);
}

TEST(ModulesController, AModuleWithNothingToLoadIsNotOfferedSoTheCallerGoesOn) {
    ModulesWorld run;
    // The configuration is built by hand because AddModule always gives it a scene, and this case
    // needs one with none.
    auto config = std::make_shared<LoadingModuleConfig>();
    config->m_name = "ResultScreenModule";
    run.loaderConfigs->m_configs.push_back(config);
    run.Install();
    // IsCanShow asks only whether showing is allowed, while TryShowModule also needs something to
    // load, so the two answers differ here.
    EXPECT_TRUE(run.modules->IsCanShow("ResultScreenModule"));
    EXPECT_FALSE(run.modules->TryShowModule("ResultScreenModule"))
        << "true would leave the caller waiting for a hide that never comes";
}

}  // namespace
}  // namespace skrivo
