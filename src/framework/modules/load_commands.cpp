/*
 * Runs loading steps as commands that report success or failure through OnCompleted, often after
 * Execute has returned. The config command picks the route: a valid template reference becomes one
 * prefab command, otherwise each listed scene becomes a scene command, all put in one sequence
 * whose result it passes on. The prefab route builds a container for the module itself, while the
 * scene route passes the module installation along as extra bindings. The commands get each other
 * through factories, which must be bound before a config command executes.
 */
#include "framework/modules/load_commands.h"

#include "framework/asset_provider/assets_provider.h"
#include "framework/commands/macro_command.h"
#include "framework/modules/prefab_module_installer.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"

namespace skrivo {

// ---- LoadModuleByConfigCommand ----

void LoadModuleByConfigCommand::Inject(platform::Container& container) {
    m_container = &container;
}

std::string LoadModuleByConfigCommand::ToString() const {
    return platform::Format("{0} ({1})", AbstractCommand::ToString(), m_config.m_name);
}

void LoadModuleByConfigCommand::Execute() {
    // Held for the whole call, so a completion handler that drops the last outside reference
    // cannot destroy the command while it still runs.
    auto keepAlive = KeepAlive();
    // A module not meant for start-up counts as a success, so skipping it does not report a
    // failure.
    if (m_onStart && !m_config.LoadOnStart()) {
        OnCompleted(true);
        return;
    }
    auto sequence = std::make_shared<SequenceCommand>();
    if (m_config.IsAssetRefValid()) {
        sequence->Add(m_container->Resolve<LoadModulePrefabCommandFactory>()->Create(
            const_cast<ModuleAssetReference&>(m_config.m_moduleRef)));
    } else {
        auto scenes = m_container->Resolve<ISceneLoader>();
        auto factory = m_container->Resolve<LoadModuleSceneCommandFactory>();
        for (const SceneLoadingSettings& scene : m_config.m_scenes) {
            sequence->Add(factory->Create(scene, scenes));
        }
    }
    // Stored as a member because the loads can outlast this call; the handler below captures a
    // plain `this`.
    m_loads = sequence;
    sequence->AddCompleted(
        ICommand::CompletedHandler([this](ICommand&, bool result) { OnCompleted(result); }));
    sequence->Execute();
}

// ---- LoadModulePrefabCommand ----

void LoadModulePrefabCommand::Inject(platform::Container& container) {
    m_container = &container;
}

void LoadModulePrefabCommand::Execute() {
    auto keepAlive = KeepAlive();
    auto provider = m_container->Resolve<AssetsProvider>();
    // The load may finish after the command is gone. The callback therefore locks this pointer
    // before it touches `this`, and the lock keeps the command alive until the callback ends.
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    AssetRefLoadExtension::TryLoadOrCallback(
        m_reference, *provider, [weak, this](const platform::AssetHandle& done) {
            auto alive = weak.lock();
            if (!alive) {
                return;
            }
            auto source = m_reference.Asset();
            if (!source) {
                platform::Log::Error("Module template '{0}' could not be loaded: {1}",
                                     m_reference.AssetGUID(),
                                     done.Error().empty() ? std::string("not a template") : done.Error());
                OnCompleted(false);
                return;
            }
            platform::World& world = *m_container->Resolve<platform::World>();
            std::unique_ptr<platform::Container> context = m_container->CreateSubContainer();
            // Taken before `context` is moved away below: the move passes on ownership but leaves
            // the container at its address, so this reference still serves for Initialize.
            platform::Container& moduleContainer = *context;
            platform::TemplateInstantiator instantiator(*m_container->Resolve<platform::ComponentRegistry>());
            PrefabModuleInstaller* installer =
                instantiator.InstantiateAs<PrefabModuleInstaller>(*source, world, moduleContainer);
            if (installer == nullptr) {
                platform::Log::Error(
                    "Module template '{0}' has no PrefabModuleInstaller on its root; it is not loaded",
                    m_reference.AssetGUID());
                OnCompleted(false);
                return;
            }
            // The container goes to an ObjectContext on the installer's object, tying it to the
            // module's objects, before Initialize runs on it and completion is reported.
            installer->GetGameObject()->AddComponent<ObjectContext>(std::move(context));
            moduleContainer.Initialize();
            OnCompleted(true);
        });
}

// ---- LoadSceneCommand ----

void LoadSceneCommand::Execute() {
    auto keepAlive = KeepAlive();
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    m_sceneLoader->LoadScene(
        m_settings.m_name, m_settings.m_mode, ExtraBindings(), [weak, this](bool loaded) {
            auto alive = weak.lock();
            if (!alive) {
                return;
            }
            // A failed load is logged but still completes the command, with false, so that whoever
            // waits for it gets an answer.
            if (!loaded) {
                platform::Log::Error("Scene '{0}' could not be loaded", m_settings.m_name);
            }
            OnCompleted(loaded);
        });
}

SceneExtraBindings LoadModuleSceneCommand::ExtraBindings() {
    // Gets the scene's container and root objects, so the module parts found there can be bound in
    // that container.
    return [](platform::Container& container, const std::vector<platform::GameObject*>& roots) {
        ModuleInstallation::Install(container, roots);
    };
}

// ---- LoadAssetsCommand ----

void LoadAssetsCommand::Execute() {
    // Subscribed before the preload starts, so a completion raised inside PreloadAssets is not
    // missed.
    m_provider->LoadCompleted.Add(platform::Delegate<void()>::Bind(this, &LoadAssetsCommand::OnLoaded));
    m_provider->PreloadAssets();
}

void LoadAssetsCommand::OnLoaded() {
    // A delegate bound to the same object and method identifies the one added in Execute. Removing
    // it first keeps a later preload from completing this command again.
    m_provider->LoadCompleted.Remove(platform::Delegate<void()>::Bind(this, &LoadAssetsCommand::OnLoaded));
    OnCompleted(true);
}

// ---- Factories ----

void BindModuleLoadCommandFactories(platform::Container& container) {
    // The types after each command are the arguments its factory's Create takes, so they must
    // match the calls in LoadModuleByConfigCommand::Execute: settings and loader for a scene, a
    // non-const reference for a template.
    container.BindFactory<LoadSceneCommand, SceneLoadingSettings, std::shared_ptr<ISceneLoader>>();
    container.BindFactory<LoadModuleSceneCommand, SceneLoadingSettings, std::shared_ptr<ISceneLoader>>();
    container.BindFactory<LoadModulePrefabCommand, ModuleAssetReference&>();
    container.BindFactory<LoadModuleByConfigCommand, const LoadingModuleConfig&, bool>();
}

}  // namespace skrivo
