#pragma once
// Tuning shared by the runner, colouring and advertising; most fields can be overridden by
// remote configuration. Loaded from the "CommonGameConfig" configuration asset.

#include <cstdint>
#include <vector>

#include "platform/templates/fields.h"
#include "player_data/remote_config.h"

namespace skrivo {

class CommonGameConfig final : public RemoteConfigOf<CommonGameConfig> {
public:
    static constexpr const char* kAssetName = "Configs/CommonGameConfig";

    int32_t maxKeyParts = 3;
    float playerForwardSpeed = 5.0f;
    float playerSideSpeed = 5.0f;
    float coloringChance = 0.5f;
    // The order of pictures: picture index n shows the picture id at entry n.
    std::vector<int32_t> coloringPictures;
    // Selects the pencil-gun colouring mode.
    bool pencilGunEnabled = false;
    bool admixBannersEnabled = false;
    int32_t pencilsInCaseCount = 20;

    // The entry of coloringPictures at `pictureIndex`; the last entry at or past the end.
    // An empty list is a configuration error: logged, answered with -1 (no picture).
    int32_t GetColoringPictureId(int32_t pictureIndex) const;

    static void Describe(platform::FieldList<CommonGameConfig>& fields);
};

}  // namespace skrivo
