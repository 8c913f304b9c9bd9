#pragma once
// The list of pictures: each id's artwork for the meta room, its colourable template, and
// the coins it pays. Loaded from the "Configs/ColoringConfig" configuration asset.
#include <cstdint>
#include <vector>

#include "platform/templates/asset_ref.h"

namespace platform {
template <class T>
class FieldList;
}  // namespace platform

namespace skrivo {

struct ColoringItem {
    int32_t Id = 0;
    platform::AssetRef Texture;
    platform::AssetRef Prefab;
    // Coins for every pencil that reaches the picture.
    int32_t PartReward = 0;
    // Coins when the picture is completed.
    int32_t FullReward = 0;
    static void Describe(platform::FieldList<ColoringItem>& fields);
};

class ColoringConfig {
public:
    static constexpr const char* kAssetName = "Configs/ColoringConfig";

    const std::vector<ColoringItem>& Items() const { return m_items; }
    void SetItems(std::vector<ColoringItem> items) { m_items = std::move(items); }
    // The template of the first item with this id, else of the last item; none when empty.
    platform::AssetRef GetColoringItem(int32_t id) const;
    // The first item with this id, else the last item; null when the list is empty.
    const ColoringItem* GetColoringItemParams(int32_t id) const;
    // Whether an item has exactly this id (the fallbacks above hide a missing one).
    bool HasItem(int32_t id) const;

    static void Describe(platform::FieldList<ColoringConfig>& fields);

private:
    std::vector<ColoringItem> m_items;
};

}  // namespace skrivo
