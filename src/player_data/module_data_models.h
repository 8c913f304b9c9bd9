#pragma once
// The saved records of the meta modules (gifts, shop, temporary reward, result screen), kept
// beside the rest of the save format so that every stored key has its record class in one
// place. The modules bind them from their installers with DataModel::BindData.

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

struct ResultScreenDataModel final : platform::IJsonRecord {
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
