/*
 * Generates the level tables of the upgrades from their formulas and looks single levels up in
 * them. RecalculateAll runs DefaultParams::Evaluate for each level, with PriceOf turning the price
 * into whole coins, and stores the results in m_parameters. Get reads only those stored tables, so
 * a change to the start values has no effect on it until they are recalculated.
 */
#include "meta_room/upgrades/upgrade_params_config.h"

#include <cmath>
#include <limits>

#include "platform/core/log.h"

namespace skrivo {

std::string_view UpgradeAnalyticsName(UpgradeParamType type) {
    switch (type) {
        case UpgradeParamType::StartCount:
            return "count";
        case UpgradeParamType::GrindingTime:
            return "strength";
        case UpgradeParamType::ColoringChance:
            return "paint";
    }
    return {};
}

std::string_view UpgradePlace(UpgradeParamType type) {
    switch (type) {
        case UpgradeParamType::StartCount:
            return "Count";
        case UpgradeParamType::GrindingTime:
            return "Strength";
        case UpgradeParamType::ColoringChance:
            return "Paint";
    }
    return {};
}

// The index is shifted by one, so index 0 adds exactly Factor whatever Pow is. With StartValue 10,
// Pow 2 and Factor 5, index 0 gives 10 + 1 × 5 = 15 and index 2 gives 10 + 9 × 5 = 55.
float DefaultParams::Evaluate(int index) const {
    // Single precision throughout, as the tables were authored; nearbyint rounds halves to even
    // in the default rounding mode.
    const float raw = StartValue + std::pow(static_cast<float>(index + 1), Pow) * Factor;
    return std::nearbyint(100.0f * raw) / 100.0f;
}

void DefaultParams::Describe(platform::FieldList<DefaultParams>& fields) {
    fields.Add("StartValue", &DefaultParams::StartValue);
    fields.Add("Pow", &DefaultParams::Pow);
    fields.Add("Factor", &DefaultParams::Factor);
}

void StartValues::Describe(platform::FieldList<StartValues>& fields) {
    fields.Add("Type", &StartValues::Type);
    fields.Add("Price", &StartValues::Price);
    fields.Add("Value", &StartValues::Value);
    fields.Add("Count", &StartValues::Count);
}

void UpgradableParam::Describe(platform::FieldList<UpgradableParam>& fields) {
    fields.Add("Price", &UpgradableParam::Price);
    fields.Add("Value", &UpgradableParam::Value);
}

void ParamsList::Describe(platform::FieldList<ParamsList>& fields) {
    fields.Add("Type", &ParamsList::Type);
    fields.Add("List", &ParamsList::List);
}

void UpgradeParamsConfig::Describe(platform::FieldList<UpgradeParamsConfig>& fields) {
    fields.Add("m_availableAtLevel", &UpgradeParamsConfig::m_availableAtLevel);
    fields.Add("m_startValues", &UpgradeParamsConfig::m_startValues);
    fields.Add("m_parameters", &UpgradeParamsConfig::m_parameters);
}

namespace {
// Entry i's price in whole coins. A price no 32-bit amount holds (1e10, NaN) would wrap to a
// negative one, which reads as "no next level": it is clamped to the largest, unaffordable
// price instead, with a warning.
int32_t PriceOf(const StartValues& start, int i) {
    // A second rounding, from hundredths to whole coins, again with halves to even: 12.5 becomes
    // 12 and 13.5 becomes 14.
    const float price = std::nearbyint(start.Price.Evaluate(i));
    // The largest int32_t can't serve as the limit: as a float it rounds up to 2^31, which would
    // pass the check and overflow the cast.
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    if (std::isfinite(price) && price >= -kLimit && price <= kLimit) {
        return static_cast<int32_t>(price);
    }
    platform::Log::Warning("Upgrade {0}: the price of level {1} ({2}) is out of range; it is set to {3}",
                           static_cast<int>(start.Type), i, price, std::numeric_limits<int32_t>::max());
    return std::numeric_limits<int32_t>::max();
}
}  // namespace

UpgradeLookup UpgradeParamsConfig::Get(UpgradeParamType type, int32_t level) const {
    for (const ParamsList& table : m_parameters) {
        if (table.Type != type) {
            continue;
        }
        // The sign is tested before the cast to size_t, which would turn a negative level into a
        // huge index. A table of 3 entries answers levels 0 to 2; level 3 gets the default pair of
        // -1.
        if (level < 0 || static_cast<size_t>(level) >= table.List.size()) {
            return {};
        }
        const UpgradableParam& entry = table.List[static_cast<size_t>(level)];
        return {entry.Price, entry.Value};
    }
    return {};
}

// Old tables are dropped, then one is built per start value in the same order. Two start values of
// one type give two tables, of which Get uses the first. A Count of 0 or less gives an empty
// table, so that type has no levels.
void UpgradeParamsConfig::RecalculateAll() {
    m_parameters.clear();
    for (const StartValues& start : m_startValues) {
        ParamsList table;
        table.Type = start.Type;
        for (int i = 0; i < start.Count; ++i) {
            table.List.push_back({PriceOf(start, i), start.Value.Evaluate(i)});
        }
        m_parameters.push_back(std::move(table));
    }
}

}  // namespace skrivo
