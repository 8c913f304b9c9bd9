/*
 * Turns the start-up JSON into module configurations and puts them into the project container.
 * ReadLoaderConfigs builds one LoadingModuleConfig per entry with ReadModuleConfig and keeps those
 * that read completely and have a name not yet taken; a rejected entry costs one log line and does
 * not stop the rest. LoaderConfigs::InstallBindings later walks the accepted list in passes, so
 * the list order decides the binding order within each pass. CoreLoaderConfigs does the same kind
 * of installation for waiters and template installers, which are added to it from outside.
 */
#include "framework/modules/loader_configs.h"

#include <algorithm>

#include "framework/modules/modules_controller.h"
#include "framework/modules/scriptable_module_installer.h"
#include "platform/assets/asset_catalog.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/templates/asset_ref.h"

namespace skrivo {

// Null and repeated waiters are dropped. Equality is that of the shared pointers, so two separate
// waiters of one class both stay.
void CoreLoaderConfigs::AddWaiter(std::shared_ptr<Waiting> waiter) {
    if (waiter && std::find(m_waiters.begin(), m_waiters.end(), waiter) == m_waiters.end()) {
        m_waiters.push_back(std::move(waiter));
    }
}

void CoreLoaderConfigs::RemoveWaiter(const std::shared_ptr<Waiting>& waiter) {
    std::erase(m_waiters, waiter);
}

// IWaiter is bound once for each waiter, in the order they were added. The container is handed a
// bare this, so this object has to outlive the container's use of it.
void CoreLoaderConfigs::InstallBindings(platform::Container& container) {
    container.Bind<CoreLoaderConfigs>().FromInstance(this);
    for (const auto& waiter : m_waiters) {
        container.Bind<IWaiter>().FromInstance(waiter);
        container.QueueForInject(waiter);
    }
    for (const auto& installer : m_prefabInstallers) {
        installer(container);
    }
}

void LoaderConfigs::InstallBindings(platform::Container& container) {
    container.Bind<LoaderConfigs>().FromInstance(this);
    container.Bind<ModulesController, IModulesController>().To<ModulesController>().AsSingle();
    // The modules are walked in separate passes rather than one: every module's configurations are
    // bound before the first installer runs, so an installer can count on the configurations of
    // modules later in the list as well.
    for (const auto& config : m_configs) {
        for (const ConfigBinding& bind : config->m_configs) {
            bind(container);
        }
    }
    for (const auto& config : m_configs) {
        if (config->m_installer) {
            config->m_installer->InstallBindings(container);
        }
    }
    // Injecting a configuration queues its validator in turn, see LoadingModuleConfig::Inject.
    for (const auto& config : m_configs) {
        container.QueueForInject(config);
    }
}

namespace {

std::string TypeError(const char* field, const char* expected, const platform::Json& value) {
    return platform::Format("{0} must be {1}, found {2}", field, expected, value.type_name());
}

// Fills `config` from `json`; false with `error` set when a field is wrong.
bool ReadModuleConfig(const platform::Json& json, const ModuleTypes& types,
                      const platform::AssetCatalog* catalog, LoadingModuleConfig& config,
                      std::string& error) {
    // The mask leaves only bits outside 2 and 4: 6 gives 0 and passes, 3 leaves 1 and is refused,
    // as is 8. An explicit 0 passes and clears both flags, while a missing field keeps the
    // default, unload on hide.
    if (auto it = json.find("m_loadMode"); it != json.end()) {
        if (!it->is_number_integer() || (it->get<int>() & ~LoadingModuleConfig::All) != 0) {
            error = "m_loadMode must be a combination of 2 (load on start) and 4 (unload on hide)";
            return false;
        }
        config.m_loadMode = it->get<int>();
    }
    // An empty string counts as a missing field and leaves m_installer null, which InstallBindings
    // skips.
    if (auto it = json.find("m_installer");
        it != json.end() && !(it->is_string() && it->get<std::string>().empty())) {
        if (!it->is_string()) {
            error = TypeError("m_installer", "a type name", *it);
            return false;
        }
        config.m_installer = types.CreateInstaller(it->get<std::string>());
        if (!config.m_installer) {
            error = "unknown installer '" + it->get<std::string>() + "'";
            return false;
        }
    }
    // Null means no validator, but an empty string is an error here, unlike for m_installer and
    // m_moduleRef.
    if (auto it = json.find("m_validator"); it != json.end() && !it->is_null()) {
        auto type = it->is_object() ? it->find("type") : it->end();
        // The object test has to come first: for any other kind of value, type is only a
        // placeholder and must not be read.
        if (!it->is_object() || type == it->end() || !type->is_string()) {
            error = "m_validator must be an object with a \"type\"";
            return false;
        }
        // The factory gets the whole object, so a validator's own fields stand beside "type".
        // CreateValidator fills error itself on failure.
        config.m_validator = types.CreateValidator(type->get<std::string>(), *it, error);
        if (!config.m_validator) {
            return false;
        }
    }
    if (auto it = json.find("m_scenes"); it != json.end()) {
        if (!it->is_array()) {
            error = TypeError("m_scenes", "an array", *it);
            return false;
        }
        for (const platform::Json& scene : *it) {
            auto name = scene.is_object() ? scene.find("m_name") : scene.end();
            if (!scene.is_object() || name == scene.end() || !name->is_string() ||
                name->get<std::string>().empty()) {
                error = "each of m_scenes needs an m_name";
                return false;
            }
            // A scene without m_mode is loaded additively; a value other than the two strings
            // rejects the whole module, not just the scene.
            SceneLoadingSettings settings{name->get<std::string>(), SceneLoadMode::Additive};
            if (auto mode = scene.find("m_mode"); mode != scene.end()) {
                if (*mode == "Single") {
                    settings.m_mode = SceneLoadMode::Single;
                } else if (*mode != "Additive") {
                    error = "m_mode must be \"Single\" or \"Additive\"";
                    return false;
                }
            }
            // Scenes are added as they are read, so a bad third scene leaves two in config. The
            // caller discards the whole object on false, so no partial list gets through.
            config.m_scenes.push_back(std::move(settings));
        }
    }
    if (auto it = json.find("m_moduleRef");
        it != json.end() && !(it->is_string() && it->get<std::string>().empty())) {
        if (!it->is_string() || !platform::AssetRef::IsValidKey(it->get<std::string>())) {
            error = "m_moduleRef must be a template's address key (32 hex digits)";
            return false;
        }
        // Without a catalogue only the form of the key is checked, and a key of a template that
        // does not exist is accepted.
        if (catalog != nullptr && catalog->FindByKey(it->get<std::string>()) == nullptr) {
            error = "the template " + it->get<std::string>() + " is not in the catalogue";
            return false;
        }
        config.m_moduleRef = ModuleAssetReference(it->get<std::string>());
    }
    return true;
}

}  // namespace

// The result is never null. With a wrong root or a wrong m_configs it is an empty LoaderConfigs,
// whose InstallBindings still binds ModulesController.
std::shared_ptr<LoaderConfigs> ReadLoaderConfigs(const platform::Json& json, const ModuleTypes& types,
                                                 const platform::AssetCatalog* catalog) {
    auto configs = std::make_shared<LoaderConfigs>();
    if (!json.is_object()) {
        platform::Log::Error("LoaderConfigs: must be a JSON object, found {0}; no module is loaded",
                             json.type_name());
        return configs;
    }
    auto list = json.find("m_configs");
    if (list != json.end() && !list->is_array()) {
        platform::Log::Error("LoaderConfigs: m_configs must be an array, found {0}; no module is loaded",
                             list->type_name());
        return configs;
    }
    if (list != json.end()) {
        for (size_t index = 0; index < list->size(); ++index) {
            const platform::Json& entry = (*list)[index];
            auto name = entry.is_object() ? entry.find("m_name") : entry.end();
            if (!entry.is_object() || name == entry.end() || !name->is_string() ||
                name->get<std::string>().empty()) {
                platform::Log::Error(
                    "LoaderConfigs: module configuration {0} has no m_name; it is not loaded", index);
                continue;
            }
            // Each entry is read into a fresh object that joins the list only at the end, so a
            // failure halfway leaves nothing behind.
            auto config = std::make_shared<LoadingModuleConfig>();
            config->m_name = name->get<std::string>();
            std::string error;
            bool read = ReadModuleConfig(entry, types, catalog, *config, error);
            // Names are compared with accepted entries only. Of two good entries named A the first
            // wins, but a broken A does not block a good A after it. Testing read first also keeps
            // the original error from being overwritten by the duplicate message.
            if (read && std::any_of(configs->m_configs.begin(), configs->m_configs.end(),
                                    [&](const auto& other) { return other->m_name == config->m_name; })) {
                read = false;
                error = "a second configuration has that name";
            }
            if (!read) {
                platform::Log::Error(
                    "Module '{0}': its loading configuration is broken ({1}); it is not loaded",
                    config->m_name, error);
                continue;
            }
            configs->m_configs.push_back(std::move(config));
        }
    }
    // Runs after the loop because the main module must be one of the accepted entries; it shares
    // its object with m_configs. A missing, empty or non-string value leaves the main module null
    // without a log line.
    if (auto main = json.find("m_mainModuleConfig");
        main != json.end() && main->is_string() && !main->get<std::string>().empty()) {
        for (const auto& config : configs->m_configs) {
            if (config->m_name == main->get<std::string>()) {
                configs->m_mainModuleConfig = config;
            }
        }
        if (!configs->m_mainModuleConfig) {
            platform::Log::Error(
                "LoaderConfigs: the main module '{0}' has no loadable configuration; none is shown",
                main->get<std::string>());
        }
    }
    return configs;
}

}  // namespace skrivo
