#pragma once
// The commands that load a module: from its configuration (LoadModuleByConfigCommand), from
// its template (LoadModulePrefabCommand) or from its scenes (LoadModuleSceneCommand over
// LoadSceneCommand), and the preload of labelled assets (LoadAssetsCommand). Their factories
// are bound by the meta core installer (BindModuleLoadCommandFactories).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/command.h"
#include "framework/modules/loading_module_config.h"
#include "platform/core/container.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace skrivo {

class AssetsProvider;

// Runs on a newly loaded scene's container over the scene's root objects.
using SceneExtraBindings =
    std::function<void(platform::Container& container, const std::vector<platform::GameObject*>& roots)>;

// The injection scene loader: loads a scene by name into a sub-container of the project
// container, runs `extraBindings` on it before anything in it is injected, and calls `loaded`
// on a later frame (false when there is no such scene). UnloadScene destroys it.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    virtual void LoadScene(const std::string& name, SceneLoadMode mode, SceneExtraBindings extraBindings,
                           std::function<void(bool loaded)> loaded) = 0;
    virtual void UnloadScene(const std::string& name) = 0;
};

class LoadModuleByConfigCommand : public AbstractCommand {
public:
    LoadModuleByConfigCommand(const LoadingModuleConfig& config, bool onStart)
        : m_config(config), m_onStart(onStart) {}
    void Inject(platform::Container& container);

    // With onStart, a configuration without LoadOnStart completes with true at once. Otherwise
    // the template (when the reference is valid) or each scene in list order, completing with
    // the result of that sequence.
    void Execute() override;
    std::string ToString() const override;

private:
    const LoadingModuleConfig& m_config;
    bool m_onStart;
    platform::Container* m_container = nullptr;
    // The template's or the scenes' loads, held until they complete.
    std::shared_ptr<AbstractCommand> m_loads;
};

// Loads the template, makes a sub-container of the project container and instantiates the
// template in it (its PrefabModuleInstaller installs the module), then initializes that
// container. Completes with false, with an error line, when the template cannot be had.
class LoadModulePrefabCommand : public AbstractCommand {
public:
    explicit LoadModulePrefabCommand(ModuleAssetReference& reference) : m_reference(reference) {}
    void Inject(platform::Container& container);
    void Execute() override;

private:
    ModuleAssetReference& m_reference;
    platform::Container* m_container = nullptr;
};

class LoadSceneCommand : public AbstractCommand {
public:
    LoadSceneCommand(SceneLoadingSettings settings, std::shared_ptr<ISceneLoader> sceneLoader)
        : m_settings(std::move(settings)), m_sceneLoader(std::move(sceneLoader)) {}
    void Execute() override;

protected:
    virtual SceneExtraBindings ExtraBindings() { return nullptr; }

private:
    SceneLoadingSettings m_settings;
    std::shared_ptr<ISceneLoader> m_sceneLoader;
};

// A scene whose root objects carry a module: the module installation runs as its extra
// bindings.
class LoadModuleSceneCommand final : public LoadSceneCommand {
public:
    using LoadSceneCommand::LoadSceneCommand;

protected:
    SceneExtraBindings ExtraBindings() override;
};

// Starts the asset provider's preload and completes with true when it reports completion.
class LoadAssetsCommand final : public AbstractCommand {
public:
    explicit LoadAssetsCommand(std::shared_ptr<AssetsProvider> provider) : m_provider(std::move(provider)) {}
    void Execute() override;

private:
    void OnLoaded();
    std::shared_ptr<AssetsProvider> m_provider;
};

using LoadModulePrefabCommandFactory = platform::IFactory<LoadModulePrefabCommand, ModuleAssetReference&>;
using LoadSceneCommandFactory =
    platform::IFactory<LoadSceneCommand, SceneLoadingSettings, std::shared_ptr<ISceneLoader>>;
using LoadModuleSceneCommandFactory =
    platform::IFactory<LoadModuleSceneCommand, SceneLoadingSettings, std::shared_ptr<ISceneLoader>>;

// Binds the factories of the module, template and scene load commands; a module's
// configuration load makes its template or scene loads through them.
void BindModuleLoadCommandFactories(platform::Container& container);

}  // namespace skrivo
