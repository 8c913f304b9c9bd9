// Start-up on the bootstrap scene: the order of its stages, the loading holders, a broken
// module not blocking it, and the loading screen's progress.

#include <gtest/gtest.h>

#include <optional>

#include "../modules/modules_world.h"
#include "framework/loading/loading_controller.h"
#include "framework/loading/loading_screen_controller.h"
#include "framework/modules/modules_controller.h"
#include "platform/render/camera.h"
#include "platform/scene/ref.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace skrivo {
namespace {

using testing::AlphaModule;
using testing::BetaModule;
using testing::HoldingModule;
using testing::Journal;
using testing::ModulesWorld;
using testing::TestWaiter;

// Modules added with this flag are loaded by start-up itself. Those added with 0 stay unloaded
// until something asks for them, such as the main module being shown.
constexpr int OnStart = LoadingModuleConfig::LoadOnStartFlag;

// A saved record for the order check: its load is written to the journal.
struct ProbeRecord final : platform::IJsonRecord {
    int Value = 0;
    void Describe(platform::JsonArchive& archive) override { archive.Member("Value", Value); }
};
class ProbeDataModel final : public DataModelOf<ProbeRecord> {
public:
    std::string_view FullClassName() const override { return "Test.ProbeDataModel"; }
    // The journal entry is written before the base class takes the record, so its place in the
    // journal shows where the data stage falls among the others.
    void SetPersistence(std::shared_ptr<platform::IJsonRecord> record) override {
        Journal().push_back("ProbeDataModel.Load");
        DataModelOf<ProbeRecord>::SetPersistence(std::move(record));
    }
};
class ProbeInstaller final : public ScriptableModuleInstaller {
protected:
    void OnInstallBindings() override {
        Journal().push_back("ProbeInstaller");
        // Binding the model is what brings it into the data stage; without this line the journal
        // would hold no "ProbeDataModel.Load".
        BindData<ProbeDataModel>();
    }
};

// Builds the bootstrap object and its controller in a world that is already installed. The
// pointers are plain ones into that world, so the ModulesWorld has to outlive this struct.
struct StartUp {
    explicit StartUp(ModulesWorld& run, bool loadingScreens = false) {
        root = run.world->CreateGameObject("Bootstrap");
        // The object stays inactive while the controller is added, configured and injected.
        // Activation comes last so that the controller wakes up with its settings and dependencies
        // in place.
        root->SetActive(false);
        controller = root->AddComponent<LoadingController>();
        controller->SetUseHalvexLoadings(loadingScreens);
        run.container->Inject(*controller);
        root->SetActive(true);
    }
    platform::GameObject* root = nullptr;
    LoadingController* controller = nullptr;
};

TEST(LoadingController, StartUpRunsWaitersThenDataThenModulesThenHoldersThenTheMainModule) {
    ModulesWorld run;
    auto waiter = std::make_shared<TestWaiter>();
    run.coreLoaderConfigs->AddWaiter(waiter);
    auto holding = run.AddModule<HoldingModule>(OnStart);
    holding->m_installer = std::make_shared<ProbeInstaller>();
    run.AddModule<AlphaModule>(OnStart);
    run.AddModule<BetaModule>(0);
    // The main module is added without the start flag, so its scene can be loaded only by the last
    // stage. That is what puts GammaModule at the end of the expected order.
    run.loaderConfigs->m_mainModuleConfig = run.AddModule<testing::GammaModule>(0);
    // The count is static on the class, so it is set before any instance exists. Three holds mean
    // the module answers "wait" three times and lets go on the fourth check.
    HoldingModule::HoldFrames = 3;
    run.Install();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ProbeInstaller"}))
        << "installers run while the container is assembled";

    StartUp start(run);
    // The waiter has not been completed, so however many frames pass here the stage must not move
    // on.
    run.Step(3);
    EXPECT_EQ(start.controller->CurrentStage(), LoadingController::Stage::Waiters);
    EXPECT_EQ(run.preferences->Keys().size(), 0u) << "no data is loaded while a waiter runs";
    waiter->Complete();
    // The frame limit turns a start-up that hangs into a failed assertion, which then prints the
    // stage it stopped in.
    for (int frame = 0; frame < 30 && !start.controller->IsComplete(); ++frame) run.Step();
    ASSERT_TRUE(start.controller->IsComplete()) << ToString(start.controller->CurrentStage());

    std::vector<std::string> order;
    // Every check of the holder is counted, but just the first goes into the order. Four entries
    // in the journal therefore give holdChecks 4 and one line in the expected list.
    int holdChecks = 0;
    for (const std::string& entry : Journal()) {
        if (entry == "HoldingModule.NeedWaitLoadingScreen") {
            ++holdChecks;
            if (holdChecks > 1) continue;
        }
        // Event entries and the installer's entry are left out: the installer was checked above,
        // before start-up, and the events are not part of the stage order.
        if (entry.starts_with("Event.Added") || entry.starts_with("Event.Show") || entry == "ProbeInstaller")
            continue;
        order.push_back(entry);
    }
    // The two flagged modules load in the order they were added, and the holder is asked after
    // both are loaded. GammaModule's scene comes after the hold, although the hold itself took
    // several checks.
    EXPECT_EQ(order,
              (std::vector<std::string>{
                  "Waiter.Execute", "Waiter.Complete", "ProbeDataModel.Load", "LoadScene HoldingModule",
                  "LoadScene AlphaModule", "AlphaModule.OnInit", "HoldingModule.NeedWaitLoadingScreen",
                  "LoadScene GammaModule", "GammaModule.OnInit", "GammaModule.OnShow"}));
    EXPECT_EQ(holdChecks, 4) << "held for three checks, released on the fourth";
    EXPECT_EQ(run.modules->Container().TryGetModule("BetaModule"), nullptr) << "not marked to load on start";
    EXPECT_TRUE(run.preferences->HasKey("Test.ProbeDataModel"));
}

TEST(LoadingController, AModuleThatFailsToLoadEndsTheLoadsButStartUpStillShowsTheMainModule) {
    ModulesWorld run;
    // This configuration is built by hand because it must name a scene the world does not have. It
    // is pushed before AlphaModule, so AlphaModule's absence at the end shows that the failed step
    // stopped the loads behind it.
    auto broken = std::make_shared<LoadingModuleConfig>();
    broken->m_name = "BrokenModule";
    broken->m_loadMode = OnStart;
    broken->m_scenes.push_back({"NoSuchScene", SceneLoadMode::Additive});
    run.loaderConfigs->m_configs.push_back(broken);
    run.AddModule<AlphaModule>(OnStart);
    run.loaderConfigs->m_mainModuleConfig = run.AddModule<BetaModule>(0);
    run.Install();

    StartUp start(run);
    for (int frame = 0; frame < 30 && !start.controller->IsComplete(); ++frame) run.Step();
    ASSERT_TRUE(start.controller->IsComplete());
    EXPECT_TRUE(
        run.log.ContainsSubstring(platform::LogLevel::Error, "Scene 'NoSuchScene' could not be loaded"));
    EXPECT_TRUE(run.log.ContainsSubstring(platform::LogLevel::Error, "Sequence command failed."));
    EXPECT_EQ(run.modules->Container().TryGetModule("AlphaModule"), nullptr) << "after the failed step";
    // BetaModule has no start flag and was not part of the failed sequence, so showing it as the
    // main module triggers a load of its own.
    EXPECT_TRUE(run.modules->Container().GetModule("BetaModule").IsShowed.Value()) << "loaded on demand";
}

TEST(LoadingController, ASecondControllerDestroysItself) {
    ModulesWorld run;
    run.Install();
    StartUp first(run);
    StartUp second(run);
    // A Ref tells when its object has been destroyed, whereas the plain pointer in second.root
    // would be left dangling and could not be tested.
    const platform::Ref<platform::GameObject> secondRoot(second.root);
    run.Step(2);
    EXPECT_EQ(LoadingController::Instance, first.controller);
    EXPECT_FALSE(secondRoot) << "the second controller's object is gone";
}

TEST(LoadingScreenController, ThePercentEasesTowardsEachTargetAndNeverPassesIt) {
    platform::World world;
    platform::GameObject* screen = world.CreateGameObject("Loading");
    auto* controller = screen->AddComponent<LoadingScreenController>();
    auto* percent =
        world.CreateGameObject("Percent", &screen->GetTransform())->AddComponent<platform::Text>();
    auto* bar = world.CreateGameObject("Bar", &screen->GetTransform())->AddComponent<platform::Slider>();
    controller->m_percent = platform::Ref<platform::Text>(percent);
    controller->m_progressBar = platform::Ref<platform::Slider>(bar);
    controller->m_speed = 2.0f;
    // Initialize runs after the text, the bar and the speed are set, and writes the first "0%"
    // without waiting for a frame.
    controller->Initialize();
    EXPECT_EQ(percent->GetText(), "0%");

    controller->ChangeProgress(0.45f);
    float previous = 0;
    // 120 frames of 1/60 second make two seconds of easing. The value may not fall or go past 0.45
    // on the way.
    for (int frame = 0; frame < 120; ++frame) {
        world.Step(1.0f / 60.0f);
        EXPECT_LE(controller->DisplayedValue(), 0.45f);
        EXPECT_GE(controller->DisplayedValue(), previous);
        previous = controller->DisplayedValue();
        // std::stoi stops at the percent sign, so "45%" reads as 45.
        EXPECT_LE(std::stoi(percent->GetText()), 45);
    }
    // The bounds in the loop would also hold for a bar that stands still; this check demands that
    // it came close to its target.
    EXPECT_GT(previous, 0.4f);
    controller->ChangeProgress(0.75f);
    // No frame passes between the two calls, so the displayed value, above 0.4 by now, is moved to
    // 0.45 by ChangeProgress itself.
    EXPECT_FLOAT_EQ(controller->DisplayedValue(), 0.45f) << "the next stage starts from the previous target";
    world.Step(1.0f / 60.0f);
    EXPECT_NEAR(bar->GetValue(), controller->DisplayedValue(), 1e-6);
    // The end does not ease: from just above 0.45, with 0.75 as the target, text and bar jump to
    // full within the call.
    controller->EndProgress();
    EXPECT_EQ(percent->GetText(), "100%");
    EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
}

// Start-up run to its end with the bootstrap camera, and two level scenes to swap between.
struct SceneSwaps {
    SceneSwaps() {
        for (const char* name : {"LevelA", "LevelB"}) run.AddScene(name, [](platform::GameObject&) {});
        run.Install();
        // StartUp needs an installed world, so it is held in an optional and built here rather
        // than with the other members.
        start.emplace(run);
        platform::GameObject* cameraObject = run.world->CreateGameObject("BootstrapCamera");
        // The camera is handed over after activation but before the first step, in time for
        // start-up to switch it off when it ends.
        start->controller->m_camera =
            platform::Ref<platform::Camera>(cameraObject->AddComponent<platform::Camera>());
        for (int frame = 0; frame < 30 && !start->controller->IsComplete(); ++frame) run.Step();
        camera = cameraObject;
    }
    // Steps until the swap ends; true when the camera was up on every frame of it.
    bool SwapCoveredByCamera() {
        // The camera is looked at before each step, while the swap is still running. The step that
        // ends the swap also ends the loop, so the camera being off afterwards does not count
        // against it.
        bool covered = true;
        for (int frame = 0; frame < 30 && start->controller->IsChangingScene(); ++frame) {
            covered = covered && camera->IsActiveSelf();
            run.Step();
        }
        // A swap still running after 30 frames also gives false, so a stuck swap fails the
        // caller's assertion.
        return covered && !start->controller->IsChangingScene();
    }
    std::vector<std::string> SceneCalls() const {
        std::vector<std::string> calls;
        for (const std::string& entry : Journal()) {
            // The text matches both "LoadScene LevelA" and "UnloadScene LevelA" but passes over
            // module scenes such as "LoadScene HoldingModule".
            if (entry.find("Scene Level") != std::string::npos) calls.push_back(entry);
        }
        return calls;
    }
    // Declared before start, so it is built first and destroyed after it; start points into this
    // world.
    ModulesWorld run;
    std::optional<StartUp> start;
    platform::GameObject* camera = nullptr;
};

TEST(LoadingController, SceneSwapsLoadAndUnloadInTheirOrderBehindTheBootstrapCamera) {
    SceneSwaps swaps;
    LoadingController& controller = *swaps.start->controller;
    ASSERT_FALSE(swaps.camera->IsActiveSelf()) << "start-up ends with the camera off";

    controller.ChangeActiveScene("LevelA");
    // No frame has passed yet: the camera must go up within the call, before the old scene can
    // disappear.
    EXPECT_TRUE(swaps.camera->IsActiveSelf());
    ASSERT_TRUE(swaps.SwapCoveredByCamera());
    EXPECT_EQ(controller.ActiveSceneName(), "LevelA");
    EXPECT_FALSE(swaps.camera->IsActiveSelf());

    controller.ChangeActiveScene("LevelB");
    // Asked for while the change to LevelB is still running, this is refused with an error and not
    // queued. LevelB becomes active and the refused call adds nothing to the scene calls below.
    controller.ChangeLevelScene("LevelA");
    EXPECT_TRUE(swaps.run.log.ContainsSubstring(platform::LogLevel::Error, "another change is running"));
    ASSERT_TRUE(swaps.SwapCoveredByCamera());
    EXPECT_EQ(controller.ActiveSceneName(), "LevelB");

    // ChangeLevelScene unloads the active scene before it loads the next, while ChangeActiveScene
    // loads first. The last four journal entries show the two orders side by side.
    controller.ChangeLevelScene("LevelA");
    ASSERT_TRUE(swaps.SwapCoveredByCamera());
    EXPECT_EQ(controller.ActiveSceneName(), "LevelA");
    EXPECT_EQ(swaps.SceneCalls(),
              (std::vector<std::string>{"LoadScene LevelA", "LoadScene LevelB",
                                        "UnloadScene LevelA",                         // new one first
                                        "UnloadScene LevelB", "LoadScene LevelA"}));  // old one first
}

TEST(LoadingController, ASceneThatCannotBeLoadedLeavesTheActiveSceneAsItWas) {
    SceneSwaps swaps;
    LoadingController& controller = *swaps.start->controller;
    controller.ChangeActiveScene("LevelA");
    ASSERT_TRUE(swaps.SwapCoveredByCamera());
    // ChangeActiveScene unloads the old scene after the new one has loaded, so when the load fails
    // LevelA is still there to stay active.
    controller.ChangeActiveScene("NoSuchLevel");
    ASSERT_TRUE(swaps.SwapCoveredByCamera());
    EXPECT_EQ(controller.ActiveSceneName(), "LevelA");
    EXPECT_TRUE(swaps.run.log.ContainsSubstring(platform::LogLevel::Error, "'LevelA' stays active"));
    // A failed swap has to switch the camera off as well, or it would stay up over the scene that
    // is still active.
    EXPECT_FALSE(swaps.camera->IsActiveSelf());
}

}  // namespace
}  // namespace skrivo
