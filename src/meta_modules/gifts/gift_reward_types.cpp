/*
 * Connects the gift reward classes to JSON, both for the gift list and for the save. Each Describe
 * maps key names to members, and EnumEntries gives the text names of the rarities.
 * RegisterGiftRewardTypes adds the two reward configurations to the shared type table, which has
 * to happen before a gift list is read. RegisterGiftItemSaveTypes does the same for the character
 * item in the registry it is given.
 */
#include "meta_modules/gifts/gift_reward_types.h"

#include "meta_modules/gifts/character_item.h"
#include "meta_modules/gifts/pencil_gift_config.h"
#include "platform/core/json_archive.h"
#include "platform/core/log.h"
#include "player_data/config_asset.h"

namespace skrivo {

std::span<const std::pair<std::string_view, ECharacterRare>> EnumEntries(ECharacterRare) {
    static constexpr std::pair<std::string_view, ECharacterRare> kNames[] = {
        {"Undefined", ECharacterRare::Undefined},
        {"Common", ECharacterRare::Common},
        {"Rare", ECharacterRare::Rare},
        {"Epic", ECharacterRare::Epic}};
    return kNames;
}

void CharacterItem::Describe(platform::JsonArchive& archive) {
    DescribeItem(archive, m_isEquipable);
    archive.Member("incomeValue", incomeValue);
    archive.Member("incomePeriod", incomePeriod);
    archive.Member("characterRare", characterRare);
}

void CharacterItemSettings::Describe(platform::FieldList<CharacterItemSettings>& fields) {
    fields.Add("incomeValue", &CharacterItemSettings::incomeValue);
    fields.Add("incomePeriod", &CharacterItemSettings::incomePeriod);
    fields.Add("characterRare", &CharacterItemSettings::characterRare);
}

// Refills the one held item from the settings and returns that same object on each call, so a
// caller that keeps the pointer shares it with this configuration.
std::shared_ptr<IItem> CharacterGiftConfig::GetRewardItem() const {
    m_characterItem->SetId(Id);
    m_characterItem->SetValue(1.0);
    m_characterItem->incomeValue = m_characterItemSettings.incomeValue;
    m_characterItem->incomePeriod = m_characterItemSettings.incomePeriod;
    m_characterItem->characterRare = m_characterItemSettings.characterRare;
    return m_characterItem;
}

void CharacterGiftConfig::Describe(platform::FieldList<CharacterGiftConfig>& fields) {
    fields.Add("Id", &CharacterGiftConfig::Id);
    // The key "m_characterItem" fills the settings struct, not the item of that name;
    // GetRewardItem copies the values across later.
    fields.Add("m_characterItem", &CharacterGiftConfig::m_characterItemSettings);
}

void PencilGiftConfig::Describe(platform::FieldList<PencilGiftConfig>& fields) {
    fields.Add("Config", &PencilGiftConfig::Config);
}

void RegisterGiftRewardTypes() {
    // A function-local static runs its initialiser once, so repeated calls do not register the
    // types again.
    static const bool registered = [] {
        RewardConfigTypes& types = RewardConfigTypes::Default();
        types.Register<CharacterGiftConfig>();
        types.Register(std::string(PencilGiftConfig::kTypeName),
                       [](const platform::Json& json, std::string_view source) -> std::shared_ptr<RewardConfig> {
                           auto config = std::make_shared<PencilGiftConfig>();
                           ReadConfigAsset(json, *config, source);
                           // The skin's Id becomes the reward's own Id, which is why this type
                           // needs its own reader. A null result makes the gift list leave the
                           // entry out.
                           config->Id = config->Config.Id;
                           if (config->Id.empty()) {
                               platform::Log::Error("{0}: /Config/Id: a pencil gift names its skin", source);
                               return nullptr;
                           }
                           return config;
                       });
        return true;
    }();
    (void)registered;
}

void RegisterGiftItemSaveTypes(platform::JsonTypeRegistry& registry) {
    registry.Register<CharacterItem>(CharacterItem::kSaveTypeName);
}

}  // namespace skrivo
