#pragma once
// Shows one level at a time: loads level assets by sub-level id (one resource loader per id),
// creates the level from its template (or re-initialises the scene's own level object for
// levels that are configuration assets), and hides and releases it when another is shown.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game_flow/level_info.h"
#include "game_flow/level_resource_loader.h"
#include "platform/core/reactive.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/templates/fields.h"

namespace platform {
class ComponentRegistry;
class Container;
class GameObject;
class Template;
}  // namespace platform

namespace skrivo {

class LevelLoader : public platform::Component {
public:
    using LoadCallback = std::function<void(LevelResourceLoader& loader)>;
    using ShowCallback = std::function<void(LevelInfo* level)>;
    using UnloadCallback = std::function<void(LevelResourceLoader* loader)>;

    static void Describe(platform::FieldList<LevelLoader>& fields);

    // The container (levels are created through it), the resource-loader factory and the
    // component registry that templates are read with.
    void Inject(platform::Container& container) override;

    // The id's loader, created (and registered) when there is none.
    std::shared_ptr<LevelResourceLoader> GetLevelResourceLoader(const std::string& levelId);
    // The loader of CurrentLevelId; nullptr when no level is current.
    std::shared_ptr<LevelResourceLoader> GetActiveLevelResourceLoader();
    bool IsLevel(std::string_view levelId) const { return m_currentLevelId == levelId; }

    void Load(const std::string& levelId, LoadCallback callback);
    // Loads, then shows the level. The level already shown is only handed to the callback
    // again, unless `reshow` asks for it to be created anew; another level is unloaded
    // first. A level that cannot be shown (its load failed, or it has no level object) is
    // not shown, and the callback runs with nullptr.
    void Show(const std::string& levelId, ShowCallback callback, bool reshow);
    void TryUnload(const std::string& levelId, UnloadCallback callback);
    // False when no level is shown.
    bool TryHideCurrentLevel();

    // Empty when no level is current.
    const std::string& CurrentLevelId() const { return m_currentLevelId; }
    bool IsLevelShowed() const { return m_isLevelShowed; }
    // nullptr before the first level and once the shown level object has been destroyed.
    LevelInfo* CurrentLevel() const { return m_currentLevelReactive.Value().Get(); }
    const platform::ReactiveProperty<platform::Ref<LevelInfo>>& CurrentLevelReactive() const {
        return m_currentLevelReactive;
    }
    size_t LoaderCount() const { return m_loaders.size(); }
    bool HasLoader(const std::string& levelId) const { return m_loaders.count(levelId) != 0; }

    // Scene wiring (normally set by the scene's data).
    void SetLevelRoot(platform::GameObject* root) { m_levelRoot = root; }
    void SetLevelObject(LevelInfo* level) { m_levelObject = level; }

protected:
    // Creates the level under the level root through the container; nullptr (logged) when
    // the template has no LevelInfo on its root.
    virtual LevelInfo* CreateLevel(const platform::Template& level);

private:
    void OnShowLoaded(LevelResourceLoader& loader, const ShowCallback& callback, bool reshow);
    void ShowLoadedLevel(LevelResourceLoader& loader, const ShowCallback& callback);
    void UnloadLevel(const std::shared_ptr<LevelResourceLoader>& loader, UnloadCallback callback);

    platform::Container* m_container = nullptr;
    std::shared_ptr<LevelResourceLoader::Factory> m_levelResourceLoaderFactory;
    std::shared_ptr<platform::ComponentRegistry> m_registry;

    platform::GameObject* m_levelRoot = nullptr;
    LevelInfo* m_levelObject = nullptr;
    platform::Ref<LevelInfo> m_instantiatedLevel;
    platform::ReactiveProperty<platform::Ref<LevelInfo>> m_currentLevelReactive;
    std::string m_currentLevelId;
    bool m_isLevelShowed = false;
    std::map<std::string, std::shared_ptr<LevelResourceLoader>, std::less<>> m_loaders;
};

}  // namespace skrivo
