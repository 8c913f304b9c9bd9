/*
 * Binds the shared tuning fields to their serialised and remote names, and turns a picture index
 * into a picture id without reading outside the list.
 */
#include "runner/game_data/common_game_config.h"

#include "platform/core/log.h"

namespace skrivo {

void CommonGameConfig::Describe(platform::FieldList<CommonGameConfig>& fields) {
    fields.Add("maxKeyParts", &CommonGameConfig::maxKeyParts).Remote("max_key_parts");
    fields.Add("playerForwardSpeed", &CommonGameConfig::playerForwardSpeed).Remote("player_forward_speed");
    fields.Add("playerSideSpeed", &CommonGameConfig::playerSideSpeed).Remote("player_side_speed");
    fields.Add("coloringChance", &CommonGameConfig::coloringChance).Remote("coloring_chance");
    fields.Add("coloringPictures", &CommonGameConfig::coloringPictures).Remote("coloring_pictures");
    fields.Add("pencilGunEnabled", &CommonGameConfig::pencilGunEnabled).Remote("pencil_gun_enabled");
    fields.Add("admixBannersEnabled", &CommonGameConfig::admixBannersEnabled).Remote("admix_banners_enabled");
    // Has no remote key, unlike the fields above.
    fields.Add("pencilsInCaseCount", &CommonGameConfig::pencilsInCaseCount);
}

int32_t CommonGameConfig::GetColoringPictureId(int32_t pictureIndex) const {
    // Checked first because front() and back() below need at least one entry.
    if (coloringPictures.empty()) {
        platform::Log::Error("CommonGameConfig.coloringPictures is empty: no picture for index {0}.",
                             pictureIndex);
        return -1;
    }
    if (pictureIndex < 0) {
        platform::Log::Error(
            "CommonGameConfig.GetColoringPictureId: negative picture index {0}; the first picture is used.",
            pictureIndex);
        return coloringPictures.front();
    }
    // Converted after the negative case is handled; -1 as size_t would be huge and pick the last
    // picture instead of the first.
    const auto index = static_cast<size_t>(pictureIndex);
    // With the list {7, 3, 9}, index 1 gives 3, index 5 gives 9 and index -2 has already given 7.
    // Running past the end is normal and not logged.
    return index < coloringPictures.size() ? coloringPictures[index] : coloringPictures.back();
}

}  // namespace skrivo
