#pragma once
// Which levels offer gifts and what they give. The reward list m_gifts is ordered and loops
// (the gifts data remembers the position); postLevelsGifts names the levels after which gifts
// are offered, and between and after them gifts recur every giftShowAfterRandomLevel levels.
// Loaded from the "Configs/GiftsConfig" asset; two fields are remotely configurable.
//
//   {"m_gifts": [{"$type": "CoinsRewardConfig", "Id": "Coins", "m_value": 50}, ...],
//    "postLevelsGifts": [{"level_number": 3, "max_gifts_count": 1, "is_free": true}],
//    "giftShowAfterRandomLevel": 7}

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "meta_modules/gifts/post_level_gifts.h"
#include "platform/core/json.h"
#include "player_data/remote_config.h"
#include "player_data/reward_config.h"

namespace skrivo {

class GiftsConfig final : public RemoteConfigOf<GiftsConfig> {
public:
    static constexpr const char* kAssetName = "Configs/GiftsConfig";

    static void Describe(platform::FieldList<GiftsConfig>& fields);

    // The largest level_number of postLevelsGifts; 0 when the list is empty.
    int32_t TriggerLevel() const;
    // The first entry for exactly this level number, or nullptr.
    const PostLevelGifts* FindPostLevelGifts(int32_t levelNumber) const;
    // Every entry that is not free, in list order.
    std::vector<const PostLevelGifts*> PaidPostLevelGifts() const;
    // Whether gifts recur after this level number: above TriggerLevel and a whole number of
    // giftShowAfterRandomLevel steps past it.
    bool IsRandomGiftLevel(int32_t levelNumber) const;

    // The looping reward list; entries that could not be read are left out.
    std::vector<std::shared_ptr<RewardConfig>> m_gifts;
    std::vector<PostLevelGifts> postLevelsGifts;
    int32_t giftShowAfterRandomLevel = 7;
};

// Reads the asset: the serialised fields, then every m_gifts entry by its "$type". Problems are
// logged as "<source>: <JSON path>: <reason>"; false when anything was wrong (what did read
// is kept). Found by the generic configuration loaders in place of the field reader.
bool ReadConfigAsset(const platform::Json& json, GiftsConfig& config, std::string_view source);

}  // namespace skrivo
