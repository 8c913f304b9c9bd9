/*
 * Runs start-up, and later each scene change, as a routine spread over frames. Start claims
 * Instance, sets language and frame pacing, then starts Load, which moves m_stage forward,
 * executes the loaders and polls them once started, so the main thread is not blocked.
 * ChangeActiveScene and ChangeLevelScene share SwapScene, with m_changingScene as their lock and
 * m_activeScene as the result. Inject has to come before Start, as Load relies on the modules
 * controller it supplies.
 */
#include "framework/loading/loading_controller.h"

#include "framework/commands/command.h"
#include "framework/loading/frame_pacing.h"
#include "framework/loading/loading_screen_controller.h"
#include "framework/loading/splash_screen_controller.h"
#include "framework/loading/start_language.h"
#include "framework/modules/load_commands.h"
#include "framework/modules/loading_waiter.h"
#include "framework/modules/modules_controller.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/services/localization.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

LoadingController* LoadingController::Instance = nullptr;

const char* ToString(LoadingController::Stage stage) {
    switch (stage) {
        case LoadingController::Stage::NotStarted:
            return "not started";
        case LoadingController::Stage::Splash:
            return "splash";
        case LoadingController::Stage::Waiters:
            return "waiters";
        case LoadingController::Stage::Modules:
            return "loading data and modules";
        case LoadingController::Stage::Holders:
            return "waiting for the modules";
        case LoadingController::Stage::MainModule:
            return "showing the main module";
        case LoadingController::Stage::Unloading:
            return "unloading the bootstrap scene";
        case LoadingController::Stage::Complete:
            return "complete";
    }
    // With no default label above, a compiler can warn when a new Stage is left out; this return
    // serves values outside the enumeration.
    return "unknown";
}

void LoadingController::Describe(platform::FieldList<LoadingController>& fields) {
    fields.Add("m_camera", &LoadingController::m_camera);
    fields.Add("m_useHalvexLoadings", &LoadingController::m_useHalvexLoadings);
    fields.Add("m_splashScreenController", &LoadingController::m_splashScreenController);
    fields.Add("m_loadingScreenController", &LoadingController::m_loadingScreenController);
}

void LoadingController::Inject(platform::Container& container) {
    m_modulesController = container.Resolve<ModulesController>();
    // Kept as a plain pointer for lookups in Start and SwapScene, so the container has to outlive
    // this component's use of it.
    m_container = &container;
}

void LoadingController::Start() {
    // A second controller removes its own object and returns before it touches language, pacing or
    // loading, so the first one's start-up is not repeated.
    if (Instance != nullptr && Instance != this) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    Instance = this;
    // The texts service comes with the interface services; a run without them has no texts.
    if (const auto localization =
            m_container != nullptr ? m_container->TryResolve<platform::ILocalization>() : nullptr) {
        ApplyStartLanguage(*localization);
    }
    if (const auto pacing = m_container != nullptr ? m_container->TryResolve<IFramePacing>() : nullptr) {
        // The target rate counts only while vsync is off, so both are set together.
        pacing->SetVSync(false);
        pacing->SetTargetFrameRate(TargetFrameRate);
    }
    StartRoutine(Load());
}

LoadingController::~LoadingController() {
    // The comparison keeps a rejected duplicate from clearing the pointer to the live controller.
    // OnDestroy makes the same check, and whichever runs second finds nothing left to do.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void LoadingController::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void LoadingController::ChangeProgress(float percent) {
    if (LoadingScreenController* screen = m_loadingScreenController.Get()) {
        screen->ChangeProgress(percent);
    }
}

// Every wait is named before it is awaited: g++ 12 destroys some temporaries of a co_await
// expression twice, which would release the commands the waits hold.
platform::Routine LoadingController::Load() {
    SplashScreenController* splash = m_splashScreenController.Get();
    LoadingScreenController* screen = m_loadingScreenController.Get();
    m_stage = Stage::Splash;
    // With the flag off, the splash's child objects are hidden, no animation is awaited and the
    // loading screen is not initialized.
    if (!m_useHalvexLoadings) {
        if (splash != nullptr) {
            for (int i = 0; i < splash->GetTransform().ChildCount(); ++i) {
                splash->GetTransform().GetChild(i)->GetGameObject()->SetActive(false);
            }
        }
    } else {
        if (splash != nullptr) {
            splash->Initialize();
            // Checked once per frame; a splash that is not showing after Initialize costs no frame
            // here.
            while (splash->IsShow()) {
                const platform::WaitInstruction next = platform::NextFrame();
                co_await next;
            }
            splash->DeInitialize();
        }
        if (screen != nullptr) {
            screen->Initialize();
        }
    }
    const platform::WaitInstruction afterSplash = platform::NextFrame();
    co_await afterSplash;

    m_stage = Stage::Waiters;
    ChangeProgress(0.45f);
    const std::shared_ptr<AbstractCommand> waiters = m_modulesController->GetWaitersLoader();
    waiters->Execute();
    // The lambda holds its own shared pointer, so the command lives as long as the wait. A
    // sequence that completed inside Execute meets the condition at the first check.
    const platform::WaitInstruction waitersDone =
        platform::WaitUntil([waiters] { return waiters->IsCompleted(); });
    co_await waitersDone;
    ChangeProgress(0.75f);

    m_stage = Stage::Modules;
    const std::shared_ptr<AbstractCommand> modules = m_modulesController->GetModulesLoader(true);
    modules->Execute();
    const platform::WaitInstruction modulesDone =
        platform::WaitUntil([modules] { return modules->IsCompleted(); });
    co_await modulesDone;

    m_stage = Stage::Holders;
    // Holders are awaited in turn, but the waits overlap: two that let go after 2 s and 3 s hold
    // the screen for 3 s, not 5. A holder already passed is not asked again.
    for (ILoadingWaiter* holder : m_modulesController->Container().GetModulesRealisation<ILoadingWaiter>()) {
        const platform::WaitInstruction released =
            platform::WaitWhile([holder] { return holder->NeedWaitLoadingScreen(); });
        co_await released;
    }

    m_stage = Stage::MainModule;
    ChangeProgress(0.99f);
    // The main module is optional; without one, start-up still runs to its end.
    if (const std::shared_ptr<LoadingModuleConfig> main = m_modulesController->MainModuleConfig()) {
        m_modulesController->TryShowModule(main->m_name);
    }
    const platform::WaitInstruction afterMain = platform::NextFrame();
    co_await afterMain;

    m_stage = Stage::Unloading;
    ChangeProgress(1.0f);
    // The handler has to leave this controller and the loading screen alive, because the routine
    // goes on and still uses both below.
    if (UnloadBootstrapScene) {
        UnloadBootstrapScene();
    }
    const platform::WaitInstruction afterUnload = platform::NextFrame();
    co_await afterUnload;

    if (m_useHalvexLoadings && screen != nullptr) {
        screen->EndProgress();
    }
    // Switched off, not destroyed: SwapScene turns the same camera on again to cover a scene
    // change.
    SetCameraActive(false);
    if (m_useHalvexLoadings && screen != nullptr) {
        screen->DeInitialize();
    }
    m_stage = Stage::Complete;
    platform::Log::Info("Start-up complete");
}

void LoadingController::SetCameraActive(bool active) {
    if (platform::Camera* camera = m_camera.Get()) {
        camera->GetGameObject()->SetActive(active);
    }
}

void LoadingController::ChangeActiveScene(const std::string& sceneName) {
    if (m_changingScene) {
        platform::Log::Error("Scene change to '{0}' refused: another change is running", sceneName);
        return;
    }
    // Set before the routine starts, so a second request in the same frame is already refused.
    m_changingScene = true;
    StartRoutine(SwapScene(sceneName, false));
}

void LoadingController::ChangeLevelScene(const std::string& sceneName) {
    if (m_changingScene) {
        platform::Log::Error("Scene change to '{0}' refused: another change is running", sceneName);
        return;
    }
    m_changingScene = true;
    StartRoutine(SwapScene(sceneName, true));
}

// The name is taken by value because the routine outlives the call; a reference could dangle after
// the first wait.
platform::Routine LoadingController::SwapScene(std::string sceneName, bool unloadFirst) {
    const std::shared_ptr<ISceneLoader> scenes =
        m_container != nullptr ? m_container->TryResolve<ISceneLoader>() : nullptr;
    if (!scenes) {
        platform::Log::Error("Scene change to '{0}' refused: there is no scene loader", sceneName);
        // Each way out has to clear the flag, or every later change would be refused.
        m_changingScene = false;
        co_return;
    }
    SetCameraActive(true);
    // Copied because m_activeScene may be cleared below, while the old name is still needed for
    // unloading and for the error text.
    const std::string previous = m_activeScene;
    if (unloadFirst && !previous.empty()) {
        scenes->UnloadScene(previous);
        // Cleared before the load, so if that fails ActiveSceneName is rightly empty.
        m_activeScene.clear();
        // The unloaded objects go at the end of this frame.
        const platform::WaitInstruction unloaded = platform::NextFrame();
        co_await unloaded;
    }
    // Shared between the callback and the wait, so a late callback still writes to live memory
    // even if the routine has gone. A callback that runs inside LoadScene works too, as the wait
    // then finds the value already set.
    auto state = std::make_shared<int>(0);  // 0 loading, 1 loaded, 2 failed
    scenes->LoadScene(sceneName, SceneLoadMode::Additive, nullptr,
                      [state](bool loaded) { *state = loaded ? 1 : 2; });
    const platform::WaitInstruction loaded = platform::WaitUntil([state] { return *state != 0; });
    co_await loaded;
    // With "A" active and "B" requested, ChangeActiveScene gets here with both loaded and now
    // unloads "A"; ChangeLevelScene has unloaded it already. If "B" fails, the first keeps "A" and
    // the second has no active scene.
    if (*state == 1) {
        if (!unloadFirst && !previous.empty()) {
            scenes->UnloadScene(previous);
            const platform::WaitInstruction unloaded = platform::NextFrame();
            co_await unloaded;
        }
        // Set last, so ActiveSceneName gives the new name only once the old scene has had its
        // frame to go.
        m_activeScene = sceneName;
    } else {
        platform::Log::Error("Scene change: '{0}' could not be loaded; {1}", sceneName,
                             unloadFirst || previous.empty()
                                 ? std::string("no scene is active")
                                 : platform::Format("'{0}' stays active", previous));
    }
    // Success and failure both end here, so a failed load does not block the next change.
    SetCameraActive(false);
    m_changingScene = false;
}

void RegisterLoadingComponents(platform::ComponentRegistry& registry) {
    registry.Register<LoadingController>("LoadingController");
    registry.Register<SplashScreenController>("SplashScreenController");
    registry.Register<LoadingScreenController>("LoadingScreenController");
}

}  // namespace skrivo
