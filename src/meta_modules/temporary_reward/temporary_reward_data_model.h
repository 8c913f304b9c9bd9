#pragma once
// The temporary-reward module's saved record: the skins granted for the level in play.
// Stored under the data model's class name; the module's installer binds it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_archive.h"
#include "player_data/data_model.h"

namespace skrivo {

struct TemporaryRewardData final : platform::IJsonRecord {
    // Skin ids granted for the level in play only.
    std::vector<std::string> TemporaryItems;
    void Describe(platform::JsonArchive& archive) override {
        archive.Member("TemporaryItems", TemporaryItems);
    }
};

class TemporaryRewardDataModel final : public DataModelOf<TemporaryRewardData> {
public:
    static constexpr std::string_view kFullClassName = "Tarsel.Meta.TemporaryReward.DataModel";
    std::string_view FullClassName() const override { return kFullClassName; }
};

}  // namespace skrivo
