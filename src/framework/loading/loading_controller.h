#pragma once
// Takes the game from its assembled project container to the first playable screen, on the
// bootstrap scene, in this order:
//   splash animation -> loading screen -> start-up waiters (0.45 -> 0.75) -> every data model,
//   then every module marked LoadOnStart -> wait while a registered ILoadingWaiter module holds
//   the loading screen -> show the main module (0.99) -> unload the bootstrap scene's content
//   (1.0) -> complete.
// Before that it starts the texts in the device language when the game has it, else English,
// and sets the frames to 60 per second with vsync off.
// A failed load is logged and start-up goes on: completion, not success, is waited for. The
// controller stays alive afterwards (it owns the bootstrap camera).

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/templates/fields.h"

namespace platform {
class Camera;
class ComponentRegistry;
class Container;
}  // namespace platform

namespace skrivo {

class LoadingScreenController;
class ModulesController;
class SplashScreenController;

class LoadingController final : public platform::Component {
public:
    enum class Stage { NotStarted, Splash, Waiters, Modules, Holders, MainModule, Unloading, Complete };

    static void Describe(platform::FieldList<LoadingController>& fields);
    ~LoadingController() override;

    // Frames per second set at start, with vsync off, on a window that hands in its pacing.
    static constexpr int TargetFrameRate = 60;

    // The one live controller; null before the first starts.
    static LoadingController* Instance;

    // Takes the modules controller.
    void Inject(platform::Container& container) override;

    bool UseHalvexLoadings() const { return m_useHalvexLoadings; }
    void SetUseHalvexLoadings(bool use) { m_useHalvexLoadings = use; }

    // Called when the bootstrap scene's content is to be unloaded (step 10); the boot gives it.
    std::function<void()> UnloadBootstrapScene;

    // Swap the active scene while the bootstrap camera covers the change. ChangeActiveScene loads
    // the new scene beside the old one and then unloads the old one (a scene that fails to load
    // leaves the old one active); ChangeLevelScene unloads the old one first, so the two are never
    // loaded together. One swap at a time: a request during a swap is refused with an error.
    void ChangeActiveScene(const std::string& sceneName);
    void ChangeLevelScene(const std::string& sceneName);
    // Empty until a swap has made a scene active.
    const std::string& ActiveSceneName() const { return m_activeScene; }
    bool IsChangingScene() const { return m_changingScene; }

    Stage CurrentStage() const { return m_stage; }
    bool IsComplete() const { return m_stage == Stage::Complete; }

    platform::Ref<platform::Camera> m_camera;
    bool m_useHalvexLoadings = true;
    platform::Ref<SplashScreenController> m_splashScreenController;
    platform::Ref<LoadingScreenController> m_loadingScreenController;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine Load();
    platform::Routine SwapScene(std::string sceneName, bool unloadFirst);
    void SetCameraActive(bool active);
    void ChangeProgress(float percent);

    std::shared_ptr<ModulesController> m_modulesController;
    platform::Container* m_container = nullptr;
    std::string m_activeScene;
    bool m_changingScene = false;
    Stage m_stage = Stage::NotStarted;
};

const char* ToString(LoadingController::Stage stage);

// Makes the three start-up components known to templates.
void RegisterLoadingComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
