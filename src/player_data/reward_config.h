#pragma once
// A reward: a small configuration with a string id that knows the user item it grants.
// Reward configurations live in reward-resource assets (rewards_resources.h) and are found by
// their asset name through the RewardsResourcesManager. Each class registers a "$type" name
// with RewardConfigTypes so that the resource assets can hold any of them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/analytics/analytics.h"
#include "platform/core/json.h"
#include "platform/templates/field_json.h"
#include "platform/templates/fields.h"
#include "player_data/item.h"

namespace skrivo {

class RewardConfig {
public:
    virtual ~RewardConfig() = default;

    // The granted item's id. When a resource asset leaves it empty it is set from the asset's
    // name ("SetIdFromName ...").
    std::string Id;

    // The configuration's asset name: what configuration lookups compare.
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // A new item granting this reward.
    virtual std::shared_ptr<IItem> GetRewardItem() const = 0;
    // "gift_id" = Id.
    virtual AnalyticsParameters GetAnalyticsParams() const;
    // The class name the resource assets use as "$type".
    virtual std::string_view TypeName() const = 0;
    // The configuration's fields as JSON.
    virtual platform::Json ToJson() const = 0;

    // "[<class>: <configuration as JSON>]".
    std::string ToString() const;

private:
    std::string m_name;
};

// The common part of every concrete configuration T: its "$type" name (T::kTypeName) and
// its JSON form from T's field description.
template <typename T>
class RewardConfigOf : public RewardConfig {
public:
    std::string_view TypeName() const override { return T::kTypeName; }
    platform::Json ToJson() const override {
        return platform::WriteFields(platform::FieldSet::Of<T>(), static_cast<const T*>(this));
    }
};

// Coins: grants a CoinsCurrency of m_value.
class CoinsRewardConfig final : public RewardConfigOf<CoinsRewardConfig> {
public:
    static constexpr std::string_view kTypeName = "CoinsRewardConfig";

    double m_value = 0.0;

    std::shared_ptr<IItem> GetRewardItem() const override;
    static void Describe(platform::FieldList<CoinsRewardConfig>& fields);
};

// "$type" name -> reader of that class's fields. Reading logs its problems as
// "<source>: <JSON path>: <reason>" and answers null for an unknown type.
class RewardConfigTypes {
public:
    using Reader =
        std::function<std::shared_ptr<RewardConfig>(const platform::Json& json, std::string_view source)>;

    // The registry every resource asset reads with; CoinsRewardConfig and ShopItemConfig are in it.
    static RewardConfigTypes& Default();

    void Register(std::string typeName, Reader reader);
    // Registers T (a RewardConfig with kTypeName and a Describe of its fields).
    template <typename T>
    void Register();

    std::shared_ptr<RewardConfig> Read(const platform::Json& json, std::string_view source) const;

private:
    std::map<std::string, Reader, std::less<>> m_readers;
};

}  // namespace skrivo

#include "player_data/config_asset.h"

namespace skrivo {

template <typename T>
void RewardConfigTypes::Register() {
    Register(std::string(T::kTypeName), [](const platform::Json& json, std::string_view source) {
        auto config = std::make_shared<T>();
        ReadConfigAsset(json, *config, source);
        return std::static_pointer_cast<RewardConfig>(config);
    });
}

}  // namespace skrivo
