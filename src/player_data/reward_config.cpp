/*
 * Creates the coins reward's item, gives rewards their text forms, and keeps the registry that
 * turns JSON into reward configurations. Read picks a reader by the "$type" text and hands it the
 * whole object; a reader made by the templated Register then creates the class and fills its
 * fields.
 */
#include "player_data/reward_config.h"

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "player_data/shop_item_config.h"

namespace skrivo {

AnalyticsParameters RewardConfig::GetAnalyticsParams() const {
    return AnalyticsParameters{{"gift_id", Id}};
}

std::string RewardConfig::ToString() const {
    return platform::Format("[{0}: {1}]", TypeName(), ToJson().dump());
}

std::shared_ptr<IItem> CoinsRewardConfig::GetRewardItem() const {
    return std::make_shared<CoinsCurrency>(m_value);
}

void CoinsRewardConfig::Describe(platform::FieldList<CoinsRewardConfig>& fields) {
    fields.Add("Id", &CoinsRewardConfig::Id);
    fields.Add("m_value", &CoinsRewardConfig::m_value);
}

RewardConfigTypes& RewardConfigTypes::Default() {
    // Built on first use, so the two classes are registered before a caller can see the registry.
    static RewardConfigTypes types = [] {
        RewardConfigTypes made;
        made.Register<CoinsRewardConfig>();
        made.Register<ShopItemConfig>();
        return made;
    }();
    return types;
}

void RewardConfigTypes::Register(std::string typeName, Reader reader) {
    // Registering a name again replaces its earlier reader.
    m_readers[std::move(typeName)] = std::move(reader);
}

std::shared_ptr<RewardConfig> RewardConfigTypes::Read(const platform::Json& json,
                                                      std::string_view source) const {
    // JSON that is not an object, a missing "$type" and one that is not a string share one error
    // and a null result.
    const platform::Json* type = json.is_object() && json.contains("$type") ? &json["$type"] : nullptr;
    if (type == nullptr || !type->is_string()) {
        platform::Log::Error("{0}: /$type: a reward configuration names its class", source);
        return nullptr;
    }
    auto reader = m_readers.find(type->get<std::string>());
    if (reader == m_readers.end()) {
        platform::Log::Error("{0}: /$type: no reward configuration class '{1}'", source,
                             type->get<std::string>());
        return nullptr;
    }
    return reader->second(json, source);
}

}  // namespace skrivo
