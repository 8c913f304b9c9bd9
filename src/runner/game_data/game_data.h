#pragma once
// The game record shared by the level, colouring and the meta room: the picture in play and
// its coloured mask parts, the upgrade levels, keys, and the passive-income state.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/core/json_archive.h"
#include "platform/core/reactive.h"
#include "player_data/data_model.h"

namespace skrivo {

class GameData final : public platform::IJsonRecord {
public:
    // One colouring part's unlock array: -1 for a mask part not yet coloured, k at
    // position k for a coloured one.
    struct ColoringPartProgress {
        std::vector<int32_t> UnlockParts;
        void Describe(platform::JsonArchive& archive) { archive.Member("UnlockParts", UnlockParts); }
    };

    // The picture in play: its picture index (not its picture id) and one entry per
    // colouring part, in the picture's part order.
    struct ColoringProgress {
        int32_t Id = 0;
        std::vector<ColoringPartProgress> Parts;
        void Describe(platform::JsonArchive& archive) {
            archive.Member("Id", Id);
            archive.Member("Parts", Parts);
        }
    };

    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    std::optional<ColoringProgress> Progress;
    // Upgrade level of the start-pencil count.
    platform::ReactiveProperty<int32_t> StartPencilsLevel{0};
    // Key parts collected towards the next whole key.
    platform::ReactiveProperty<int32_t> KeyPartsCount{0};
    int32_t KeysCount = 0;
    int32_t GrindingTimeLevel = 0;
    int32_t ColoringChanceLevel = 0;
    // Picture index of the picture completed most recently, or -1 when that index lies
    // beyond the configured pictures.
    int32_t LastUnlockPictureId = -1;
    // On the device's local clock; the minimum date-time until income is first collected.
    platform::DateTime LastIncomeCollectedTime;
    bool IsIncomeAvailable = false;

    void Describe(platform::JsonArchive& archive) override;
};

class GameDataModel final : public DataModelOf<GameData>, public IAutoBindDataModel {
public:
    static constexpr std::string_view kFullClassName =
        "Modules.Core.Modules.Scripts.Model.GameData.GameDataModel";
    std::string_view FullClassName() const override { return kFullClassName; }
};

}  // namespace skrivo
