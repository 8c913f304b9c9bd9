/*
 * Registers the fields of the picture list and looks pictures up by id with a linear scan in list
 * order, so the earlier of two equal ids wins.
 */
#include "colouring/coloring_config.h"

#include "platform/templates/fields.h"

namespace skrivo {

void ColoringItem::Describe(platform::FieldList<ColoringItem>& fields) {
    fields.Add("Id", &ColoringItem::Id);
    fields.Add("Texture", &ColoringItem::Texture);
    fields.Add("Prefab", &ColoringItem::Prefab);
    fields.Add("PartReward", &ColoringItem::PartReward);
    fields.Add("FullReward", &ColoringItem::FullReward);
}

void ColoringConfig::Describe(platform::FieldList<ColoringConfig>& fields) {
    fields.Add("m_items", &ColoringConfig::m_items);
}

const ColoringItem* ColoringConfig::GetColoringItemParams(int32_t id) const {
    for (const ColoringItem& item : m_items)
        if (item.Id == id) return &item;
    // With ids 1, 2 and 3, asking for 7 gives the item with id 3. The pointer refers into m_items,
    // so it must not be kept across SetItems.
    return m_items.empty() ? nullptr : &m_items.back();
}

platform::AssetRef ColoringConfig::GetColoringItem(int32_t id) const {
    const ColoringItem* item = GetColoringItemParams(id);
    return item != nullptr ? item->Prefab : platform::AssetRef{};
}

bool ColoringConfig::HasItem(int32_t id) const {
    for (const ColoringItem& item : m_items)
        if (item.Id == id) return true;
    return false;
}

}  // namespace skrivo
