#pragma once
// Reward configurations grouped with their icons in reward-resource assets, and the manager
// that looks a configuration, its icons or its model template up by id across every
// registered resources asset (in registration order, first match wins; within one asset,
// groups and entries in order). Configuration lookups compare the configuration's asset name,
// icon lookups its Id; all comparisons are ordinal.
//
// A resources asset is JSON:
//   {"m_rewardsResourcesGroups": [{"m_rewardResourcesDatas": [
//       {"m_rewardConfig": {"$type": "ShopItemConfig", "$name": "frame_oak", "Id": "frame_oak", ...},
//        "m_rewardIconSprite": "<texture key>", "m_rewardSmallIconSprite": ""}]}]}

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_loader.h"
#include "platform/core/json.h"
#include "platform/core/json_archive.h"
#include "platform/scene/component.h"
#include "platform/templates/asset_ref.h"
#include "platform/templates/fields.h"
#include "player_data/reward_config.h"

namespace platform {
class ComponentRegistry;
class Container;
}  // namespace platform

namespace skrivo {

class AssetsProvider;
class IAnalytics;
class User;

struct RewardResourcesData {
    std::shared_ptr<RewardConfig> m_rewardConfig;
    platform::AssetRef m_rewardIconSprite;
    // Optional: the icon stands in for it.
    platform::AssetRef m_rewardSmallIconSprite;

    std::string ToString() const;
};

struct RewardsResourcesGroup {
    std::vector<RewardResourcesData> m_rewardResourcesDatas;
};

class RewardsResources {
public:
    // Reads a resources asset; entries whose configuration does not read are logged and
    // left out. Configurations without an Id take their name.
    static std::shared_ptr<RewardsResources> Read(const platform::Json& json, std::string_view source);

    void Initialize(std::shared_ptr<AssetsProvider> provider) { m_provider = std::move(provider); }

    const RewardConfig* GetRewardConfig(std::string_view name) const;
    std::optional<platform::AssetRef> GetItemIconSprite(std::string_view itemId) const;
    std::optional<platform::AssetRef> GetItemSmallIconSprite(std::string_view itemId) const;
    // "Models/<id>.prefab".
    static std::string GetItemModelPrefabPath(std::string_view itemId);
    // "Gifts/ui_<id>.prefab", "Gifts/ui_Coins.prefab" for an id beginning with "coin".
    static std::string GetItemModelForUIPrefabPath(std::string_view itemId);
    platform::AssetHandle GetItemModelPrefab(std::string_view itemId) const;
    platform::AssetHandle GetItemModelForUIPrefab(std::string_view itemId) const;

    std::vector<RewardsResourcesGroup> m_rewardsResourcesGroups;

private:
    const RewardResourcesData* FindById(std::string_view itemId) const;
    platform::AssetHandle Load(const std::string& path) const;

    std::shared_ptr<AssetsProvider> m_provider;
};

class RewardsResourcesManager {
public:
    void Initialize(std::shared_ptr<AssetsProvider> provider) { m_provider = std::move(provider); }

    // Nothing when the path is registered already.
    void AddRewardsResources(std::string path, std::shared_ptr<RewardsResources> resources);
    // False when the path is unknown.
    bool RemoveRewardsResources(std::string_view path);

    // The first configuration with that asset name, or null (also for a blank id).
    const RewardConfig* GetGiftConfig(std::string_view itemId) const;
    // The same when it is a T, else null.
    template <typename T>
    const T* GetGiftConfig(std::string_view itemId) const {
        return dynamic_cast<const T*>(GetGiftConfig(itemId));
    }
    // Every T across all resources, in lookup order.
    template <typename T>
    std::vector<const T*> GetGiftConfigs() const;

    std::optional<platform::AssetRef> GetItemIconSprite(std::string_view itemId) const;
    // The small icon, or the icon when the entry has none.
    std::optional<platform::AssetRef> GetItemSmallIconSprite(std::string_view itemId) const;
    // "Models/<id>"; null (nullopt) for a blank id.
    static std::optional<std::string> GetItemModelPrefabPath(std::string_view itemId);
    // "Gifts/ui_<id>", "Gifts/ui_Coins" for an id beginning with "coin"; nullopt for a blank id.
    static std::optional<std::string> GetItemModelForUIPrefabPath(std::string_view itemId);
    // Loads of the templates named by the paths above; an empty handle for a blank id.
    platform::AssetHandle GetItemModelPrefab(std::string_view itemId) const;
    platform::AssetHandle GetItemModelForUIPrefab(std::string_view itemId) const;

    const std::vector<std::string>& Paths() const { return m_rewardsResourcesPathes; }

private:
    platform::AssetHandle Load(const std::optional<std::string>& path) const;

    std::vector<std::string> m_rewardsResourcesPathes;
    std::vector<std::shared_ptr<RewardsResources>> m_rewardsResourcesConfigs;
    std::shared_ptr<AssetsProvider> m_provider;
};

template <typename T>
std::vector<const T*> RewardsResourcesManager::GetGiftConfigs() const {
    std::vector<const T*> found;
    for (const auto& resources : m_rewardsResourcesConfigs)
        for (const RewardsResourcesGroup& group : resources->m_rewardsResourcesGroups)
            for (const RewardResourcesData& data : group.m_rewardResourcesDatas)
                if (const T* config = dynamic_cast<const T*>(data.m_rewardConfig.get()))
                    found.push_back(config);
    return found;
}

// Grants a reward to the user and saves (a scene component, for panels that hand out a reward).
class GetReward : public platform::Component {
public:
    static void Describe(platform::FieldList<GetReward>&) {}
    void Inject(platform::Container& container) override;

    // User.AddItem of the configuration's item (auto-equip and auto-unequip on), then save.
    virtual void Apply(const RewardConfig& config);
    // The same, with the analytics parameters of the configuration and "placement" prepared.
    virtual void Apply(const RewardConfig& config, std::string_view placement);

    // The parameters the last Apply with a placement prepared.
    const AnalyticsParameters& LastParams() const { return m_lastParams; }

private:
    std::shared_ptr<User> m_user;
    std::shared_ptr<IAnalytics> m_analytics;
    AnalyticsParameters m_lastParams;
};

// Makes ShopItem known to the save format.
void RegisterRewardItemTypes(platform::JsonTypeRegistry& registry);
// Makes GetReward known to templates.
void RegisterRewardComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
