#pragma once
// The shop module's saved record: the room items unlocked so far.
// Stored under the data model's class name; the module's installer binds it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_archive.h"
#include "player_data/data_model.h"

namespace skrivo {

struct ShopData final : platform::IJsonRecord {
    // Ids of the shop items unlocked so far.
    std::vector<std::string> UnlockedItems;
    void Describe(platform::JsonArchive& archive) override { archive.Member("UnlockedItems", UnlockedItems); }
};

class ShopDataModel final : public DataModelOf<ShopData> {
public:
    static constexpr std::string_view kFullClassName = "Tarsel.Meta.Shop.DataModel";
    std::string_view FullClassName() const override { return kFullClassName; }
};

}  // namespace skrivo
