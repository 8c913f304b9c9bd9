#pragma once
// The three runner upgrades and their level tables: each level has a value the game reads
// while playing and the coin price of the step to the next level. The tables are generated
// from three authoring parameters per upgrade (RecalculateAll) and loaded from the
// "UpgradeParamsConfig" configuration asset.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/templates/fields.h"

namespace skrivo {

enum class UpgradeParamType : int32_t {
    // Extra pencils at the start; level in GameData.StartPencilsLevel.
    StartCount = 0,
    // Longer-lasting pencils; level in GameData.GrindingTimeLevel.
    GrindingTime = 1,
    // Mask parts per tapping-mode pencil; level in GameData.ColoringChanceLevel.
    ColoringChance = 2,
};

inline std::span<const std::pair<std::string_view, UpgradeParamType>> EnumEntries(UpgradeParamType) {
    static constexpr std::pair<std::string_view, UpgradeParamType> kNames[] = {
        {"StartCount", UpgradeParamType::StartCount},
        {"GrindingTime", UpgradeParamType::GrindingTime},
        {"ColoringChance", UpgradeParamType::ColoringChance}};
    return kNames;
}

// "count", "strength", "paint" (the upgrade panel's analytics item names); empty otherwise.
std::string_view UpgradeAnalyticsName(UpgradeParamType type);
// "Count", "Strength", "Paint" (its ad and design-event places); empty otherwise.
std::string_view UpgradePlace(UpgradeParamType type);

// f(i) = round(100 × (StartValue + (i + 1)^Pow × Factor)) ÷ 100, halves to even.
struct DefaultParams {
    float StartValue = 0.0f;
    float Pow = 0.0f;
    float Factor = 0.0f;

    float Evaluate(int index) const;
    static void Describe(platform::FieldList<DefaultParams>& fields);
};

struct StartValues {
    UpgradeParamType Type = UpgradeParamType::StartCount;
    DefaultParams Price;
    DefaultParams Value;
    // Number of levels.
    int32_t Count = 0;
    static void Describe(platform::FieldList<StartValues>& fields);
};

struct UpgradableParam {
    int32_t Price = 0;
    float Value = 0.0f;
    bool operator==(const UpgradableParam&) const = default;
    static void Describe(platform::FieldList<UpgradableParam>& fields);
};

struct ParamsList {
    UpgradeParamType Type = UpgradeParamType::StartCount;
    std::vector<UpgradableParam> List;
    static void Describe(platform::FieldList<ParamsList>& fields);
};

// A level's price and value; both -1 when there is no such level.
struct UpgradeLookup {
    int32_t price = -1;
    float value = -1.0f;
    bool operator==(const UpgradeLookup&) const = default;
};

class UpgradeParamsConfig {
public:
    static constexpr const char* kAssetName = "Configs/UpgradeParamsConfig";

    // Entry `level` of the first table of `type`: the value while the upgrade is at that level
    // and the price of the step to the next one. (-1, -1) past the table or for a type
    // without one; callers read a negative price as "no next level".
    UpgradeLookup Get(UpgradeParamType type, int32_t level) const;

    // Regenerates the tables from the authoring parameters (an authoring step; the game only
    // reads the tables).
    void RecalculateAll();

    // The first 1-based level number at which the upgrade panel is offered.
    int32_t AvalilableAtLevel() const { return m_availableAtLevel; }

    std::vector<StartValues>& StartValuesList() { return m_startValues; }
    const std::vector<ParamsList>& Parameters() const { return m_parameters; }
    std::vector<ParamsList>& Parameters() { return m_parameters; }

    static void Describe(platform::FieldList<UpgradeParamsConfig>& fields);

private:
    int32_t m_availableAtLevel = 2;
    std::vector<StartValues> m_startValues;
    std::vector<ParamsList> m_parameters;
};

}  // namespace skrivo
