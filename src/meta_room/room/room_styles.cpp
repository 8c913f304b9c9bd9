/*
 * Finds, grants and builds the styles that frames and decorations wear. An owner asks for the
 * equipped style first, falls back to the default one and then has the model created from the
 * style's template. Inject must come before these calls; the container it keeps is a plain
 * pointer, so it has to outlive this object.
 */
#include "meta_room/room/room_styles.h"

#include "platform/assets/loaded_assets.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "player_data/rewards_resources.h"
#include "player_data/user.h"

namespace skrivo {

void RoomStyles::Inject(platform::Container& container) {
    m_user = container.Resolve<User>();
    m_shopConfig = container.Resolve<ShopConfig>();
    m_giftsResourcesManager = container.Resolve<RewardsResourcesManager>();
    m_container = &container;
}

// Several styles can be equipped for one frame, since GrantAndEquip leaves the others on; the
// order of the shop's items then decides. An id that is no shop style, or is one of another type,
// is skipped.
const ShopItemConfig* RoomStyles::EquippedStyle(ShopItemType type, int32_t extId) const {
    for (const std::string& id : m_shopConfig->Items()) {
        const auto* style = m_giftsResourcesManager->GetGiftConfig<ShopItemConfig>(id);
        if (style == nullptr || style->ItemType != type) continue;
        const auto owned = m_user->GetItem(style->FullItemId(extId));
        if (owned && m_user->IsEquippedItem(*owned)) return style;
    }
    return nullptr;
}

void RoomStyles::ReportRetiredStyles(const User& user, const RewardsResourcesManager& styles) {
    for (const auto& item : user.GetItems<ShopItem>()) {
        const std::string& id = item->Id().value_or("");
        // The style id ends at the last underscore, because it may hold underscores itself:
        // "frame_gold_3" is cut at 10 and gives "frame_gold". An id with no underscore is passed
        // over.
        const size_t cut = id.rfind('_');
        if (cut == std::string::npos || !user.IsEquippedItem(*item)) continue;
        if (styles.GetGiftConfig(std::string_view(id).substr(0, cut)) == nullptr)
            platform::Log::Warning("Room: the saved style '{0}' no longer exists; the default style is shown",
                                   id);
    }
}

const ShopItemConfig* RoomStyles::DefaultStyle(std::string_view styleId, ShopItemType type,
                                               std::string_view owner) const {
    const auto* style = m_giftsResourcesManager->GetGiftConfig<ShopItemConfig>(styleId);
    if (style == nullptr || style->ItemType != type) {
        platform::Log::Warning(
            "{0}: the default style '{1}' is not a style of this kind; the room's own model stays", owner,
            styleId);
        return nullptr;
    }
    return style;
}

void RoomStyles::GrantAndEquip(const ShopItemConfig& style, int32_t extId) const {
    // The item is added before it is equipped, both under the same extId, and one save at the end
    // covers the two changes.
    m_user->AddItem(style.GetRewardItem(extId), false, true);
    m_user->EquipItem(style.FullItemId(extId), false);
    m_user->Save();
}

platform::GameObject* RoomStyles::CreateModel(const ShopItemConfig& style, platform::Transform& parent,
                                              std::string_view owner) const {
    // Missing loaded assets end in the same error as a template that is not loaded.
    auto assets = m_container->TryResolve<platform::LoadedAssets>();
    auto source =
        assets ? assets->Object<const platform::Template>(style.Prefab, "template", owner) : nullptr;
    if (!source) {
        platform::Log::Error("{0}: the model of style '{1}' is not loaded", owner, style.Id);
        return nullptr;
    }
    platform::TemplateInstantiator instantiator(*m_container->Resolve<platform::ComponentRegistry>());
    platform::InstantiateOptions options;
    options.parent = &parent;
    return instantiator.Instantiate(*source, parent.GetGameObject()->GetWorld(), *m_container, options);
}

}  // namespace skrivo
