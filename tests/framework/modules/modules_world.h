#pragma once
// A headless project for the module framework: the real command factories, modules controller,
// waiters controller, persistence (in-memory preferences) and load commands, a scene loader that
// builds small test modules by scene name, and the log captured. Modules are described by
// loading configurations added with AddModule before Install.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/command.h"
#include "framework/commands/macro_command.h"
#include "framework/commands/waiters.h"
#include "framework/modules/depended_ui.h"
#include "framework/modules/load_commands.h"
#include "framework/modules/loader_configs.h"
#include "framework/modules/loading_waiter.h"
#include "framework/modules/module.h"
#include "framework/modules/module_bindings.h"
#include "framework/modules/module_view.h"
#include "framework/modules/modules_controller.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/core/reactive.h"
#include "platform/core/type_name.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/storage/memory_preferences.h"
#include "player_data/persistence_installer.h"

namespace skrivo::testing {

// Everything the test modules do, in order ("A.OnInit", "A.OnShow", ...).
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

struct CountArgs final : AbstractArgs {
    explicit CountArgs(int value = 0) : Value(value) {}
    int Value;
};
struct OtherArgs final : AbstractArgs {};

// A plain module that writes its calls to the journal under its name.
template <typename Self>
class JournalModule : public ModuleBindings<Self, Module> {
protected:
    void OnInit() override {
        Module::OnInit();
        Journal().push_back(this->TypeName() + ".OnInit");
    }
    void OnShow() override {
        Module::OnShow();
        Journal().push_back(this->TypeName() + ".OnShow");
    }
    void OnHide() override {
        Module::OnHide();
        Journal().push_back(this->TypeName() + ".OnHide");
    }
    void OnDeInit() override { Journal().push_back(this->TypeName() + ".OnDeInit"); }
};

class AlphaModule final : public JournalModule<AlphaModule> {};
class BetaModule final : public JournalModule<BetaModule> {};
class GammaModule final : public JournalModule<GammaModule> {};

// Shown with CountArgs; subscribes to `Counter` in OnInit (kept until destroyed) and in OnShow
// (released on hide).
class ArgsModule final : public ModuleBindings<ArgsModule, ModuleWithArgs<CountArgs>> {
public:
    platform::ReactiveProperty<int> Counter{0};
    int InitCalls = 0;
    int ShowCalls = 0;

protected:
    void OnInit() override {
        ModuleWithArgs<CountArgs>::OnInit();
        Subscribe(Counter, [this](const int&) { ++InitCalls; });
    }
    void OnShow() override {
        ModuleWithArgs<CountArgs>::OnShow();
        Subscribe(Counter, [this](const int&) { ++ShowCalls; });
        Journal().push_back("ArgsModule.OnShow " + std::to_string(Args ? Args->Value : -1));
    }
};

// Holds the loading screen while HoldFrames > 0, counting down once per question.
class HoldingModule final : public ModuleBindings<HoldingModule, Module, ILoadingWaiter> {
public:
    static inline int HoldFrames = 0;
    bool NeedWaitLoadingScreen() const override {
        Journal().push_back("HoldingModule.NeedWaitLoadingScreen");
        return HoldFrames-- > 0;
    }
};

class TestView final : public ModuleBindings<TestView, ModuleViewBase> {};
// The interface of AlphaModule: follows it and writes what it does to the journal.
class AlphaUi final : public ModuleBindings<AlphaUi, ModuleUi<AlphaModule>> {
protected:
    void OnShow() override {
        ModuleUi<AlphaModule>::OnShow();
        Journal().push_back("AlphaUi.OnShow");
    }
    void OnHide() override {
        ModuleUi<AlphaModule>::OnHide();
        Journal().push_back("AlphaUi.OnHide");
    }
};
class TestUi final : public ModuleBindings<TestUi, DependedUiBase> {};
// A part of none of the three kinds.
class StrayPart final : public BaseModule {
protected:
    std::type_index BaseClass() const override { return typeid(StrayPart); }
    void BindBase(platform::Container&, const std::string*) override {}
    void BindInherited(platform::Container&) override {}
};

// Answers whatever `Allow` says.
class SwitchValidator final : public ModuleShowValidator {
public:
    bool Allow = true;
    bool CanShow(const std::shared_ptr<AbstractArgs>&) override { return Allow; }
};
// Allows CountArgs with a positive value.
class PositiveValidator final : public ModuleShowValidatorArgs<CountArgs> {
protected:
    bool CanShowArgs(const std::shared_ptr<CountArgs>& args) override { return args && args->Value > 0; }
};

// Builds a scene of module objects by name, a frame after it is asked for (as scene loads do).
class TestSceneLoader final : public ISceneLoader {
public:
    using Builder = std::function<void(platform::GameObject& root)>;

    TestSceneLoader(platform::World& world, platform::Container& project)
        : m_world(world), m_project(project) {}

    void Add(std::string name, Builder builder) { m_builders[std::move(name)] = std::move(builder); }

    void LoadScene(const std::string& name, SceneLoadMode, SceneExtraBindings extraBindings,
                   std::function<void(bool)> loaded) override {
        Journal().push_back("LoadScene " + name);
        m_world.GetScheduler()
            .NextFrame([this, name, extraBindings, loaded] {
                auto builder = m_builders.find(name);
                if (builder == m_builders.end()) {
                    loaded(false);
                    return;
                }
                Scene& scene = m_scenes[name];
                scene.container = m_project.CreateSubContainer();
                scene.root = m_world.CreateGameObject(name);
                scene.root->SetActive(false);
                builder->second(*scene.root);
                if (extraBindings) {
                    extraBindings(*scene.container, {scene.root});
                }
                for (BaseModule* part : scene.root->GetComponentsInChildren<BaseModule>(true)) {
                    scene.container->Inject(*part);
                }
                scene.container->Initialize();
                scene.root->SetActive(true);
                loaded(true);
            })
            .Detach();
    }

    // Disposes every scene container while its objects are alive.
    void DisposeAll() {
        for (auto& [name, scene] : m_scenes) scene.container->Dispose();
    }

    void UnloadScene(const std::string& name) override {
        Journal().push_back("UnloadScene " + name);
        auto it = m_scenes.find(name);
        if (it == m_scenes.end()) {
            return;
        }
        it->second.container->Dispose();
        m_world.Destroy(it->second.root);
        m_unloaded.push_back(std::move(it->second.container));
        m_scenes.erase(it);
    }

private:
    struct Scene {
        std::unique_ptr<platform::Container> container;
        platform::GameObject* root = nullptr;
    };
    platform::World& m_world;
    platform::Container& m_project;
    std::map<std::string, Builder> m_builders;
    std::map<std::string, Scene> m_scenes;
    // Kept until the world has destroyed the scene's objects.
    std::vector<std::unique_ptr<platform::Container>> m_unloaded;
};

// A waiter whose command completes when the test says so.
class TestWaiter final : public Waiting {
public:
    std::shared_ptr<AbstractCommand> GetWaiter() override {
        return std::make_shared<ActionCommand>([this](std::function<void(bool)> complete) {
            Journal().push_back("Waiter.Execute");
            m_complete = std::move(complete);
        });
    }
    void Complete() {
        Journal().push_back("Waiter.Complete");
        if (m_complete) m_complete(true);
    }

private:
    std::function<void(bool)> m_complete;
};

class ModulesWorld {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    ModulesWorld() { Journal().clear(); }
    ~ModulesWorld() {
        if (sceneLoader) sceneLoader->DisposeAll();
        world.reset();
        container.reset();
    }

    // A module loaded from the scene of its own name, built by `builder`.
    // A scene that is not a module's (a level scene to swap to).
    void AddScene(const std::string& name, TestSceneLoader::Builder builder) {
        m_builders.emplace_back(name, std::move(builder));
    }

    std::shared_ptr<LoadingModuleConfig> AddModule(const std::string& name, int loadMode,
                                                   TestSceneLoader::Builder builder,
                                                   std::shared_ptr<ModuleShowValidator> validator = nullptr) {
        auto config = std::make_shared<LoadingModuleConfig>();
        config->m_name = name;
        config->m_loadMode = loadMode;
        config->m_validator = std::move(validator);
        config->m_scenes.push_back({name, SceneLoadMode::Additive});
        loaderConfigs->m_configs.push_back(config);
        m_builders.emplace_back(name, std::move(builder));
        return config;
    }
    template <typename T>
    std::shared_ptr<LoadingModuleConfig> AddModule(int loadMode = LoadingModuleConfig::UnloadOnHideFlag,
                                                   std::shared_ptr<ModuleShowValidator> validator = nullptr) {
        std::string name = platform::TypeName<T>();
        name = name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);
        return AddModule(
            name, loadMode, [](platform::GameObject& root) { root.AddComponent<T>(); }, std::move(validator));
    }

    // The project container as the boot assembles it, in the same installer order.
    void Install() {
        container->Bind<platform::World>().FromInstance(world.get());
        container->Bind<platform::Scheduler>().FromInstance(&world->GetScheduler());
        container->Bind<platform::IPreferences>().FromInstance(preferences);
        sceneLoader = std::make_shared<TestSceneLoader>(*world, *container);
        for (auto& [name, builder] : m_builders) sceneLoader->Add(name, builder);
        container->Bind<ISceneLoader>().FromInstance(sceneLoader);
        container->BindFactory<SequenceCommand>();
        container->BindFactory<ParallelCommand>();
        container->Bind<MacroCommandsFactory, CustomMacroCommandsFactory>()
            .To<CustomMacroCommandsFactory>()
            .AsSingle();
        InstallPersistence(*container);
        container->BindFactory<ActionCommand, ActionCommand::Action>();
        container->Bind<IWaitersController, WaitersController>().To<WaitersController>().AsSingle().NonLazy();
        coreLoaderConfigs->InstallBindings(*container);
        loaderConfigs->InstallBindings(*container);
        BindModuleLoadCommandFactories(*container);
        container->Bind<bool>().WithId(WaitersController::AUTO_START_WAITERS_ID).FromValue(false);
        container->Initialize();
        modules = container->Resolve<ModulesController>();
        modules->OnModuleShowEvent.Add(platform::Delegate<void(Module&)>::WithKey(
            {"show"}, [](Module& m) { Journal().push_back("Event.Show " + m.TypeName()); }));
        modules->OnModuleHideEvent.Add(platform::Delegate<void(Module&)>::WithKey(
            {"hide"}, [](Module& m) { Journal().push_back("Event.Hide " + m.TypeName()); }));
        modules->ModuleAddedEvent.Add(platform::Delegate<void(Module&)>::WithKey(
            {"added"}, [](Module& m) { Journal().push_back("Event.Added " + m.TypeName()); }));
        modules->ModuleRemoveEvent.Add(platform::Delegate<void(Module&)>::WithKey(
            {"removed"}, [](Module& m) { Journal().push_back("Event.Removed " + m.TypeName()); }));
    }

    // Loads the module the way the framework does on demand, and steps until it is registered.
    Module* Load(const std::string& name) {
        auto config = modules->FindConfig(name);
        auto command = container->Resolve<LoadModuleByConfigCommandFactory>()->Create(*config, false);
        command->Execute();
        Step(3);
        return modules->Container().TryGetModule(name);
    }

    void Step(int frames = 1) { world->StepFrames(frames, Frame); }

    // The journal entries from `from` on.
    static std::vector<std::string> Since(size_t from) {
        return {Journal().begin() + static_cast<std::ptrdiff_t>(from), Journal().end()};
    }

    platform::LogCapture log;
    std::unique_ptr<platform::World> world = std::make_unique<platform::World>();
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>();
    std::shared_ptr<platform::MemoryPreferences> preferences =
        std::make_shared<platform::MemoryPreferences>();
    std::shared_ptr<CoreLoaderConfigs> coreLoaderConfigs = std::make_shared<CoreLoaderConfigs>();
    std::shared_ptr<LoaderConfigs> loaderConfigs = std::make_shared<LoaderConfigs>();
    std::shared_ptr<TestSceneLoader> sceneLoader;
    std::shared_ptr<ModulesController> modules;

private:
    std::vector<std::pair<std::string, TestSceneLoader::Builder>> m_builders;
};

}  // namespace skrivo::testing
