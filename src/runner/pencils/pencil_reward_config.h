#pragma once
// Pencil skins: the reward configuration that describes one (its colour, an optional model
// template and the materials of its slots) and the table of epic skins offered by the bonus
// pencil on the track. Loaded from the "Configs/EpicPencilsConfig" configuration asset.

#include <memory>
#include <string>
#include <vector>

#include "runner/game_data/pencil_item.h"
#include "runner/pencils/colors_config.h"

namespace skrivo {

struct PencilRewardConfig {
    // The id of the skin item it grants.
    std::string Id;
    skrivo::ColorType ColorType = skrivo::ColorType::None;
    // A model template that replaces the pencil's own model; none keeps the model.
    platform::AssetRef PencilModel;
    std::vector<PencilMaterial> Materials;

    // A new skin item: this id, value 1, this colour, equipable.
    std::shared_ptr<PencilItem> GetRewardItem() const;

    static void Describe(platform::FieldList<PencilRewardConfig>& fields);
};

class EpicPencilsConfig {
public:
    static constexpr const char* kAssetName = "Configs/EpicPencilsConfig";

    struct EpicPencilItem {
        skrivo::ColorType ColorType = skrivo::ColorType::None;
        PencilRewardConfig Config;
        int32_t AlternativeCoinsReward = 0;
        static void Describe(platform::FieldList<EpicPencilItem>& fields);
    };

    // The first item of that colour, or nullptr.
    const EpicPencilItem* GetEpicItem(ColorType color) const;
    // The skin configuration with that id, or nullptr: how an equipped skin item finds its look.
    const PencilRewardConfig* FindConfig(std::string_view id) const;

    const std::vector<EpicPencilItem>& Items() const { return m_items; }
    int32_t EpicCoinsReward() const { return m_epicCoinsReward; }

    static void Describe(platform::FieldList<EpicPencilsConfig>& fields);

private:
    std::vector<EpicPencilItem> m_items;
    int32_t m_epicCoinsReward = 1000;
};

}  // namespace skrivo

namespace skrivo {

// Whether a list of skin ids (the level's temporary skins) holds `id`.
inline bool ContainsItem(const std::vector<std::string>& ids, std::string_view id) {
    for (const std::string& held : ids) {
        if (held == id) return true;
    }
    return false;
}

}  // namespace skrivo
