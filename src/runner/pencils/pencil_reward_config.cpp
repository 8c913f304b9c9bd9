/*
 * Describes the pencil skin data to the field system, makes reward items and looks skins up. The
 * two finders scan m_items from the front, one by colour and one by skin id, so the first of
 * duplicate entries wins. Both return pointers into that table, which stay usable only while it is
 * neither changed nor destroyed.
 */
#include "runner/pencils/pencil_reward_config.h"

namespace skrivo {

std::shared_ptr<PencilItem> PencilRewardConfig::GetRewardItem() const {
    // Each call makes a separate item, so changing one touches neither the configuration nor an
    // earlier reward.
    auto item = std::make_shared<PencilItem>(Id, ColorType);
    item->SetIsEquipable(true);
    return item;
}

void PencilRewardConfig::Describe(platform::FieldList<PencilRewardConfig>& fields) {
    fields.Add("Id", &PencilRewardConfig::Id);
    fields.Add("ColorType", &PencilRewardConfig::ColorType);
    fields.Add("PencilModel", &PencilRewardConfig::PencilModel);
    fields.Add("Materials", &PencilRewardConfig::Materials);
}

void EpicPencilsConfig::EpicPencilItem::Describe(platform::FieldList<EpicPencilItem>& fields) {
    fields.Add("ColorType", &EpicPencilItem::ColorType);
    fields.Add("Config", &EpicPencilItem::Config);
    fields.Add("AlternativeCoinsReward", &EpicPencilItem::AlternativeCoinsReward);
}

void EpicPencilsConfig::Describe(platform::FieldList<EpicPencilsConfig>& fields) {
    fields.Add("m_items", &EpicPencilsConfig::m_items);
    fields.Add("m_epicCoinsReward", &EpicPencilsConfig::m_epicCoinsReward);
}

const EpicPencilsConfig::EpicPencilItem* EpicPencilsConfig::GetEpicItem(ColorType color) const {
    for (const EpicPencilItem& item : m_items) {
        if (item.ColorType == color) {
            return &item;
        }
    }
    return nullptr;
}

const PencilRewardConfig* EpicPencilsConfig::FindConfig(std::string_view id) const {
    for (const EpicPencilItem& item : m_items) {
        if (item.Config.Id == id) {
            return &item.Config;
        }
    }
    return nullptr;
}

}  // namespace skrivo
