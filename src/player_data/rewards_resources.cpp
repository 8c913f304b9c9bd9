/*
 * Turns a JSON asset of reward entries into configurations paired with icons, and answers lookups
 * by scanning them in stored order. RewardsResources holds one asset; RewardsResourcesManager
 * keeps several beside their paths and asks each in turn, moving on when one has no answer. Model
 * lookups skip the entries and build a path from the id, which is loaded through the shared assets
 * provider. The manager hands its provider to an asset only while adding it, so Initialize comes
 * before AddRewardsResources. GetReward is the granting side: it puts a configuration's item into
 * the user and saves.
 */
#include "player_data/rewards_resources.h"

#include <algorithm>

#include "framework/asset_provider/assets_provider.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/templates/component_registry.h"
#include "player_data/shop_item_config.h"
#include "player_data/user.h"

namespace skrivo {

namespace {

// An empty id counts as blank too, since all_of holds for an empty range.
bool IsBlankRewardId(std::string_view id) {
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// A missing or non-string member gives a default reference instead of an error, so a faulty icon
// never costs the entry its configuration.
platform::AssetRef ReadIcon(const platform::Json& entry, const char* member) {
    const auto found = entry.find(member);
    if (found == entry.end() || !found->is_string()) return {};
    return platform::AssetRef{platform::AssetRef::Normalised(found->get<std::string>())};
}

// Ids beginning with "coin" share one UI model: "coins_100" gives "Coins", while "frame_oak" stays
// as it is. The test is case-sensitive, so "Coins_100" is not folded.
std::string UiModelName(std::string_view itemId) {
    return itemId.starts_with("coin") ? std::string("Coins") : std::string(itemId);
}

}  // namespace

std::string RewardResourcesData::ToString() const {
    return platform::Format(
        "[RewardResourcesData rewardConfig={0} rewardIconSprite={1} rewardSmallIconSprite={2}]",
        m_rewardConfig ? m_rewardConfig->ToString() : std::string("null"), m_rewardIconSprite.key,
        m_rewardSmallIconSprite.key);
}

// Always returns an object, empty when the top level is unusable, so callers need no null check.
// Faults below that level cost only the group or entry they occur in.
std::shared_ptr<RewardsResources> RewardsResources::Read(const platform::Json& json,
                                                         std::string_view source) {
    auto resources = std::make_shared<RewardsResources>();
    const auto groups = json.is_object() ? json.find("m_rewardsResourcesGroups") : json.end();
    if (!json.is_object() || groups == json.end() || !groups->is_array()) {
        platform::Log::Error("{0}: /m_rewardsResourcesGroups: a rewards resources asset lists its groups",
                             source);
        return resources;
    }
    for (size_t g = 0; g < groups->size(); ++g) {
        RewardsResourcesGroup group;
        const platform::Json& groupJson = (*groups)[g];
        const auto datas = groupJson.is_object() ? groupJson.find("m_rewardResourcesDatas") : groupJson.end();
        // A malformed group is still appended, only empty, which keeps group positions equal to
        // those in the JSON.
        if (groupJson.is_object() && datas != groupJson.end() && datas->is_array()) {
            for (size_t d = 0; d < datas->size(); ++d) {
                const platform::Json& entry = (*datas)[d];
                // The indices in the path are JSON positions. Once an entry is left out, later
                // ones sit at lower positions in the vector than their logged path says.
                const std::string path = platform::Format(
                    "{0}: /m_rewardsResourcesGroups/{1}/m_rewardResourcesDatas/{2}", source, g, d);
                const auto configJson = entry.is_object() ? entry.find("m_rewardConfig") : entry.end();
                if (configJson == entry.end()) {
                    platform::Log::Error("{0}: the entry has no m_rewardConfig; left out", path);
                    continue;
                }
                RewardResourcesData data;
                data.m_rewardConfig =
                    RewardConfigTypes::Default().Read(*configJson, path + "/m_rewardConfig");
                // Dropping the entry here means each one stored by Read has a configuration; the
                // lookups still test for null because the groups are a public member.
                if (!data.m_rewardConfig) continue;
                const auto name = configJson->find("$name");
                // Name and Id stand in for each other, and the order matters: the name is settled
                // first, from "$name" or else Id, and only then is an empty Id filled from it.
                // With "$name" "frame_oak" and no Id, both become "frame_oak"; with only Id "oak",
                // both become "oak". With neither, both stay empty.
                data.m_rewardConfig->SetName(name != configJson->end() && name->is_string()
                                                 ? name->get<std::string>()
                                                 : data.m_rewardConfig->Id);
                if (data.m_rewardConfig->Id.empty()) {
                    data.m_rewardConfig->Id = data.m_rewardConfig->Name();
                    platform::Log::Info("SetIdFromName {0}", data.m_rewardConfig->Name());
                }
                data.m_rewardIconSprite = ReadIcon(entry, "m_rewardIconSprite");
                data.m_rewardSmallIconSprite = ReadIcon(entry, "m_rewardSmallIconSprite");
                group.m_rewardResourcesDatas.push_back(std::move(data));
            }
        }
        resources->m_rewardsResourcesGroups.push_back(std::move(group));
    }
    return resources;
}

// The pointer is borrowed from the entry's shared_ptr, so it must not outlive the entry.
const RewardConfig* RewardsResources::GetRewardConfig(std::string_view name) const {
    for (const RewardsResourcesGroup& group : m_rewardsResourcesGroups)
        for (const RewardResourcesData& data : group.m_rewardResourcesDatas)
            if (data.m_rewardConfig && data.m_rewardConfig->Name() == name) return data.m_rewardConfig.get();
    return nullptr;
}

// The first entry with the id decides. A later duplicate in the same asset is not consulted, even
// if the first has no icon.
const RewardResourcesData* RewardsResources::FindById(std::string_view itemId) const {
    for (const RewardsResourcesGroup& group : m_rewardsResourcesGroups)
        for (const RewardResourcesData& data : group.m_rewardResourcesDatas)
            if (data.m_rewardConfig && data.m_rewardConfig->Id == itemId) return &data;
    return nullptr;
}

std::optional<platform::AssetRef> RewardsResources::GetItemIconSprite(std::string_view itemId) const {
    const RewardResourcesData* data = FindById(itemId);
    if (data == nullptr || !data->m_rewardIconSprite.IsSet()) return std::nullopt;
    return data->m_rewardIconSprite;
}

std::optional<platform::AssetRef> RewardsResources::GetItemSmallIconSprite(std::string_view itemId) const {
    const RewardResourcesData* data = FindById(itemId);
    if (data == nullptr) return std::nullopt;
    // Falls back to the large icon within the same entry. When called through the manager this
    // ends the search, so a small icon for the same id in a later asset is not reached.
    if (data->m_rewardSmallIconSprite.IsSet()) return data->m_rewardSmallIconSprite;
    if (data->m_rewardIconSprite.IsSet()) return data->m_rewardIconSprite;
    return std::nullopt;
}

std::string RewardsResources::GetItemModelPrefabPath(std::string_view itemId) {
    return platform::Format("Models/{0}.prefab", itemId);
}

// For "coins_100" this gives "Gifts/ui_Coins.prefab". The manager's function of the same name
// returns the path without the extension and rejects blank ids, which this one does not.
std::string RewardsResources::GetItemModelForUIPrefabPath(std::string_view itemId) {
    return platform::Format("Gifts/ui_{0}.prefab", UiModelName(itemId));
}

// Without a provider the result is an empty handle, so models can be asked for before Initialize.
platform::AssetHandle RewardsResources::Load(const std::string& path) const {
    return m_provider ? m_provider->LoadByName(path) : platform::AssetHandle{};
}

platform::AssetHandle RewardsResources::GetItemModelPrefab(std::string_view itemId) const {
    return Load(GetItemModelPrefabPath(itemId));
}

platform::AssetHandle RewardsResources::GetItemModelForUIPrefab(std::string_view itemId) const {
    return Load(GetItemModelForUIPrefabPath(itemId));
}

// Paths and configs are parallel vectors: index i in one belongs to index i in the other, so both
// must change together. A repeated path keeps the first registration and drops the new resources.
// Null resources still take a slot, which is why lookups skip null elements.
void RewardsResourcesManager::AddRewardsResources(std::string path,
                                                  std::shared_ptr<RewardsResources> resources) {
    if (std::find(m_rewardsResourcesPathes.begin(), m_rewardsResourcesPathes.end(), path) !=
        m_rewardsResourcesPathes.end())
        return;
    if (resources && m_provider) resources->Initialize(m_provider);
    m_rewardsResourcesPathes.push_back(std::move(path));
    m_rewardsResourcesConfigs.push_back(std::move(resources));
}

bool RewardsResourcesManager::RemoveRewardsResources(std::string_view path) {
    auto found = std::find(m_rewardsResourcesPathes.begin(), m_rewardsResourcesPathes.end(), path);
    if (found == m_rewardsResourcesPathes.end()) return false;
    // The index is taken before the erase, which invalidates the iterator. Erasing the same
    // position in both vectors keeps the pairs aligned and the remaining assets in their lookup
    // order.
    const auto index = found - m_rewardsResourcesPathes.begin();
    m_rewardsResourcesPathes.erase(found);
    m_rewardsResourcesConfigs.erase(m_rewardsResourcesConfigs.begin() + index);
    return true;
}

// The id is compared with configuration names, not with Id as in the icon lookups, so a
// configuration whose name and Id differ is found here under its name only.
const RewardConfig* RewardsResourcesManager::GetGiftConfig(std::string_view itemId) const {
    if (IsBlankRewardId(itemId)) return nullptr;
    for (const auto& resources : m_rewardsResourcesConfigs) {
        if (!resources) continue;
        if (const RewardConfig* config = resources->GetRewardConfig(itemId)) return config;
    }
    return nullptr;
}

// An asset that knows the id but has no icon for it answers nullopt, so the search goes on to the
// next asset.
std::optional<platform::AssetRef> RewardsResourcesManager::GetItemIconSprite(std::string_view itemId) const {
    if (IsBlankRewardId(itemId)) return std::nullopt;
    for (const auto& resources : m_rewardsResourcesConfigs)
        if (resources)
            if (auto icon = resources->GetItemIconSprite(itemId)) return icon;
    return std::nullopt;
}

std::optional<platform::AssetRef> RewardsResourcesManager::GetItemSmallIconSprite(
    std::string_view itemId) const {
    if (IsBlankRewardId(itemId)) return std::nullopt;
    for (const auto& resources : m_rewardsResourcesConfigs)
        if (resources)
            if (auto icon = resources->GetItemSmallIconSprite(itemId)) return icon;
    return std::nullopt;
}

std::optional<std::string> RewardsResourcesManager::GetItemModelPrefabPath(std::string_view itemId) {
    if (IsBlankRewardId(itemId)) return std::nullopt;
    return platform::Format("Models/{0}", itemId);
}

std::optional<std::string> RewardsResourcesManager::GetItemModelForUIPrefabPath(std::string_view itemId) {
    if (IsBlankRewardId(itemId)) return std::nullopt;
    return platform::Format("Gifts/ui_{0}", UiModelName(itemId));
}

// A blank id arrives here as nullopt from the path functions and ends as an empty handle without
// reaching the provider.
platform::AssetHandle RewardsResourcesManager::Load(const std::optional<std::string>& path) const {
    if (!path || !m_provider) return {};
    return m_provider->LoadByName(*path);
}

platform::AssetHandle RewardsResourcesManager::GetItemModelPrefab(std::string_view itemId) const {
    return Load(GetItemModelPrefabPath(itemId));
}

platform::AssetHandle RewardsResourcesManager::GetItemModelForUIPrefab(std::string_view itemId) const {
    return Load(GetItemModelForUIPrefabPath(itemId));
}

// Must run before either Apply, which uses m_user without a null check. TryResolve is used for
// analytics so that the component also works where none is registered.
void GetReward::Inject(platform::Container& container) {
    m_user = container.Resolve<User>();
    m_analytics = container.TryResolve<IAnalytics>();
}

void GetReward::Apply(const RewardConfig& config) {
    // The item is added before saving so that the saved state includes it.
    m_user->AddItem(config.GetRewardItem(), true, true);
    m_user->Save();
}

void GetReward::Apply(const RewardConfig& config, std::string_view placement) {
    // Replaces the whole parameter set, so nothing from an earlier grant lingers, then sets the
    // placement on top. The parameters are ready before the grant, and the grant goes through the
    // virtual overload, so a subclass overriding that one affects both.
    m_lastParams = config.GetAnalyticsParams();
    m_lastParams.Set("placement", std::string(placement));
    Apply(config);
}

void RegisterRewardItemTypes(platform::JsonTypeRegistry& registry) {
    registry.Register<ShopItem>(ShopItem::kSaveTypeName);
}

void RegisterRewardComponents(platform::ComponentRegistry& registry) {
    registry.Register<GetReward>("GetReward");
}

}  // namespace skrivo
