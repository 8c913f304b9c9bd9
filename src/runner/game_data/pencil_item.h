#pragma once
// A pencil skin the player owns: an equipable item of one colour, saved in the User record
// with "$type" "PencilItem, game-main".

#include "player_data/item.h"
#include "runner/game_data/color_type.h"

namespace skrivo {

class PencilItem final : public Item {
public:
    PencilItem() = default;
    // A granted skin: value 1, equipable.
    PencilItem(std::string id, ColorType colorType) : m_colorType(colorType) {
        SetId(std::move(id));
        SetValue(1.0);
    }

    ColorType GetColorType() const { return m_colorType; }
    void SetColorType(ColorType colorType) { m_colorType = colorType; }

    bool IsEquipable() const override { return m_isEquipable; }
    void SetIsEquipable(bool value) override { m_isEquipable = value; }

    // The item members, then "ColorType" as its integer.
    void Describe(platform::JsonArchive& archive) override {
        DescribeItem(archive, m_isEquipable);
        archive.Member("ColorType", m_colorType);
    }

private:
    ColorType m_colorType = ColorType::None;
    bool m_isEquipable = true;
};

}  // namespace skrivo
