/*
 * Keeps one level on show and one resource loader per level id. Show first loads the asset, then
 * OnShowLoaded decides whether to hand back the level already shown, show the loaded one, or
 * unload another level first. The current id and the shown flag are separate state: hiding drops
 * the flag alone, while unloading the current level clears the id as well. Inject has to run
 * before levels are requested, because it supplies the factory, and the container and registry
 * that template levels are created with.
 */
#include "game_flow/level_loader.h"

#include "platform/assets/asset.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"

namespace skrivo {

void LevelLoader::Describe(platform::FieldList<LevelLoader>& fields) {
    fields.Add("m_levelRoot", &LevelLoader::m_levelRoot);
    fields.Add("m_levelObject", &LevelLoader::m_levelObject);
}

void LevelLoader::Inject(platform::Container& container) {
    m_container = &container;
    m_levelResourceLoaderFactory = container.Resolve<LevelResourceLoader::Factory>();
    // Needed for levels made from templates; levels that are configuration assets use the scene's
    // level object and work without it.
    m_registry = container.TryResolve<platform::ComponentRegistry>();
}

std::shared_ptr<LevelResourceLoader> LevelLoader::GetLevelResourceLoader(const std::string& levelId) {
    auto found = m_loaders.find(levelId);
    if (found != m_loaders.end()) {
        return found->second;
    }
    std::shared_ptr<LevelResourceLoader> loader =
        m_levelResourceLoaderFactory ? m_levelResourceLoaderFactory->Create(levelId) : nullptr;
    if (!loader) {
        // Not injected: a loader that cannot reach any asset still answers its callers.
        platform::Log::Error("LevelLoader has no resource-loader factory; level '{0}' cannot be loaded",
                             levelId);
        loader = std::make_shared<LevelResourceLoader>(levelId);
    }
    // The fallback loader is registered too, so later calls for this id get the same one until it
    // is unloaded.
    m_loaders.emplace(levelId, loader);
    return loader;
}

std::shared_ptr<LevelResourceLoader> LevelLoader::GetActiveLevelResourceLoader() {
    if (m_currentLevelId.empty()) {
        return nullptr;
    }
    return GetLevelResourceLoader(m_currentLevelId);
}

void LevelLoader::Load(const std::string& levelId, LoadCallback callback) {
    GetLevelResourceLoader(levelId)->Load(std::move(callback));
}

void LevelLoader::Show(const std::string& levelId, ShowCallback callback, bool reshow) {
    // If the asset is already loaded, the whole show, including the caller's callback, can run
    // before this call returns.
    GetLevelResourceLoader(levelId)->Load(
        [this, callback = std::move(callback), reshow](LevelResourceLoader& loader) {
            OnShowLoaded(loader, callback, reshow);
        });
}

void LevelLoader::OnShowLoaded(LevelResourceLoader& loader, const ShowCallback& callback, bool reshow) {
    if (!loader.IsLoaded().Value()) {
        // Failed (already logged) or unloaded while it was loading: whoever waits hears it.
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    // A current level that is hidden does not match here, although its id does; it goes on to
    // ShowLoadedLevel and is set up again.
    if (!reshow && m_currentLevelId == loader.Id() && m_isLevelShowed) {
        if (callback) {
            callback(CurrentLevel());
        }
        return;
    }
    if (m_currentLevelId.empty() || m_currentLevelId == loader.Id()) {
        ShowLoadedLevel(loader, callback);
        return;
    }
    // UnloadLevel clears the current id before its callback runs, so the second pass finds the
    // place free: with A current and B requested, A is unloaded and B then takes the branch above.
    // If another level has become current meanwhile, the second pass unloads that one first. The
    // weak pointer avoids keeping a dropped loader alive, and reshow can be false because the old
    // level is gone.
    std::weak_ptr<LevelResourceLoader> next = loader.weak_from_this();
    UnloadLevel(GetActiveLevelResourceLoader(), [this, next, callback](LevelResourceLoader*) {
        if (auto alive = next.lock()) {
            OnShowLoaded(*alive, callback, false);
        }
    });
}

void LevelLoader::ShowLoadedLevel(LevelResourceLoader& loader, const ShowCallback& callback) {
    if (m_isLevelShowed) {
        TryHideCurrentLevel();
    }
    // Set before the level exists, so after a failed creation the id is current but not shown, and
    // the next Show of another id still unloads this asset.
    m_currentLevelId = loader.Id();
    const platform::Asset* asset = loader.Asset();
    // Decides between the two kinds of level: a template is instantiated, while other assets are
    // offered as configuration to the scene's own level object.
    std::shared_ptr<const platform::Template> levelTemplate =
        asset != nullptr ? asset->ShareObject<const platform::Template>() : nullptr;

    LevelInfo* level = nullptr;
    std::shared_ptr<LevelConfig> config;
    if (levelTemplate) {
        if (m_levelRoot != nullptr) {
            // Hiding a created level switches the root off, so it has to be switched on again for
            // the next one.
            m_levelRoot->SetActive(true);
        }
        level = CreateLevel(*levelTemplate);
        // Set for created levels alone; TryHideCurrentLevel uses it to tell a level it must
        // destroy from the scene's object, which has to survive.
        m_instantiatedLevel = platform::Ref<LevelInfo>(level);
    } else {
        if (m_levelObject != nullptr) {
            m_levelObject->GetGameObject()->SetActive(true);
        }
        config = asset != nullptr ? asset->ShareObject<LevelConfig>() : nullptr;
        level = m_levelObject;
    }
    if (level == nullptr) {
        platform::Log::Error("Level '{0}' has no level object to show", loader.Id());
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    // Runs before the flag and the reactive value change, so whoever hears of the new level finds
    // it initialised and IsLevelShowed true. For a template level the configuration is null.
    level->Initialize(config);
    m_isLevelShowed = true;
    m_currentLevelReactive.SetValue(platform::Ref<LevelInfo>(level));
    if (callback) {
        // Read again instead of passing the local pointer, because a listener to the reactive
        // value may have destroyed the level by now.
        callback(CurrentLevel());
    }
}

LevelInfo* LevelLoader::CreateLevel(const platform::Template& level) {
    if (m_container == nullptr || m_registry == nullptr) {
        platform::Log::Error("LevelLoader cannot create '{0}': no container or component registry",
                             level.File());
        return nullptr;
    }
    platform::TemplateInstantiator instantiator(*m_registry);
    platform::InstantiateOptions options;
    options.parent = m_levelRoot != nullptr ? &m_levelRoot->GetTransform() : nullptr;
    return instantiator.InstantiateAs<LevelInfo>(level, GetWorld(), *m_container, options);
}

// The current id and the loaded asset stay, so the same level can be shown again without a load.
bool LevelLoader::TryHideCurrentLevel() {
    if (m_currentLevelId.empty() || !m_isLevelShowed) {
        return false;
    }
    if (LevelInfo* created = m_instantiatedLevel.Get()) {
        // Has to come before Destroy, while the level's object is still whole.
        created->DeInitialize();
        GetWorld().Destroy(created->GetGameObject());
        if (m_levelRoot != nullptr) {
            m_levelRoot->SetActive(false);
        }
        m_instantiatedLevel = nullptr;
    } else if (m_levelObject != nullptr) {
        m_levelObject->GetGameObject()->SetActive(false);
    }
    m_isLevelShowed = false;
    return true;
}

void LevelLoader::TryUnload(const std::string& levelId, UnloadCallback callback) {
    // An id without a loader gets one here, which finishes its unload at once and is removed
    // again, so the callback still runs.
    UnloadLevel(GetLevelResourceLoader(levelId), std::move(callback));
}

void LevelLoader::UnloadLevel(const std::shared_ptr<LevelResourceLoader>& loader, UnloadCallback callback) {
    if (!loader) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    if (loader->Id() == m_currentLevelId) {
        // The level is taken off the screen before the asset behind it is released, even if the
        // loader must first wait for a running load.
        TryHideCurrentLevel();
        m_currentLevelId.clear();
    }
    loader->Unload([this, callback = std::move(callback)](LevelResourceLoader& unloaded) {
        auto found = m_loaders.find(unloaded.Id());
        // The unload can end later, when a new loader may be registered under the same id;
        // comparing pointers keeps that one in the map. Erasing may drop the last outside
        // reference, but Unload holds its own until the callback below has returned.
        if (found != m_loaders.end() && found->second.get() == &unloaded) {
            m_loaders.erase(found);
        }
        if (callback) {
            callback(&unloaded);
        }
    });
}

}  // namespace skrivo
