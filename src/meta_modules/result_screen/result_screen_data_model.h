#pragma once
// The result-screen module's saved record: how often the profit multiplier was offered.
// Stored under the data model's class name; the module's installer binds it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_archive.h"
#include "player_data/data_model.h"

namespace skrivo {

struct ResultScreenDataModel final : platform::IJsonRecord {
    // How many times the profit multiplier has been offered.
    int ProfitMultiplierTryIndex = 0;
    void Describe(platform::JsonArchive& archive) override {
        archive.Member("ProfitMultiplierTryIndex", ProfitMultiplierTryIndex);
    }
};

class ResultScreenData final : public DataModelOf<ResultScreenDataModel> {
public:
    static constexpr std::string_view kFullClassName = "Tarsel.Meta.ResultScreen.ResultScreenData";
    std::string_view FullClassName() const override { return kFullClassName; }
};

}  // namespace skrivo
