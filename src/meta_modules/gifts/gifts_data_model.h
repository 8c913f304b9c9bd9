#pragma once
// The gifts module's saved record: which post-level gift comes next.
// Stored under the data model's class name; the module's installer binds it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_archive.h"
#include "player_data/data_model.h"

namespace skrivo {

struct GiftData final : platform::IJsonRecord {
    // Index of the current post-level gift.
    int GiftConfigIndex = 0;
    void Describe(platform::JsonArchive& archive) override {
        archive.Member("GiftConfigIndex", GiftConfigIndex);
    }
};

class GiftDataModel final : public DataModelOf<GiftData> {
public:
    static constexpr std::string_view kFullClassName = "Tarsel.Modules.Gift.DataModel";
    std::string_view FullClassName() const override { return kFullClassName; }
};

}  // namespace skrivo
