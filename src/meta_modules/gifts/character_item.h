#pragma once
// A character given as a gift: the owned item (CharacterItem, equipable, with the income it
// earns and its rarity) and the reward configuration that grants it (CharacterGiftConfig).
// The item is saved in the User record with "$type" kSaveTypeName.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "platform/templates/fields.h"
#include "player_data/item.h"
#include "player_data/reward_config.h"

namespace skrivo {

enum class ECharacterRare : int32_t { Undefined = 0, Common = 1, Rare = 2, Epic = 3 };

std::span<const std::pair<std::string_view, ECharacterRare>> EnumEntries(ECharacterRare);

class CharacterItem final : public Item {
public:
    static constexpr const char* kSaveTypeName = "Tarsel.Modules.Gift.Examples.Items.CharacterItem, game-main";

    bool IsEquipable() const override { return m_isEquipable; }
    void SetIsEquipable(bool value) override { m_isEquipable = value; }

    // The item members, then "incomeValue", "incomePeriod" and "characterRare" as integers.
    void Describe(platform::JsonArchive& archive) override;

    int32_t incomeValue = 0;
    int32_t incomePeriod = 0;
    ECharacterRare characterRare = ECharacterRare::Common;

private:
    bool m_isEquipable = true;
};

// What a gift configuration sets on the character it grants.
struct CharacterItemSettings {
    int32_t incomeValue = 0;
    int32_t incomePeriod = 0;
    ECharacterRare characterRare = ECharacterRare::Common;
    static void Describe(platform::FieldList<CharacterItemSettings>& fields);
};

class CharacterGiftConfig final : public RewardConfigOf<CharacterGiftConfig> {
public:
    static constexpr std::string_view kTypeName = "CharacterGiftConfig";

    // Sets m_characterItem's Id to this configuration's Id, its Value to 1 and its income and
    // rarity from the settings, and returns that same item (not a copy).
    std::shared_ptr<IItem> GetRewardItem() const override;
    static void Describe(platform::FieldList<CharacterGiftConfig>& fields);

    // Read from the asset's "m_characterItem" object.
    CharacterItemSettings m_characterItemSettings;
    std::shared_ptr<CharacterItem> m_characterItem = std::make_shared<CharacterItem>();
};

}  // namespace skrivo
