/*
 * Reads the gift configuration and answers which levels offer gifts. ReadConfigAsset splits the
 * JSON: plain fields go through the field set, while m_gifts is read entry by entry through the
 * reward type table. The level queries work on postLevelsGifts alone, and the recurring levels are
 * counted from its highest level number.
 */
#include "meta_modules/gifts/gifts_config.h"

#include <algorithm>
#include <string>

#include "meta_modules/gifts/gift_reward_types.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "player_data/config_asset.h"

namespace skrivo {

void GiftsConfig::Describe(platform::FieldList<GiftsConfig>& fields) {
    fields.Add("postLevelsGifts", &GiftsConfig::postLevelsGifts).Remote("config_postlevel_gifts");
    fields.Add("giftShowAfterRandomLevel", &GiftsConfig::giftShowAfterRandomLevel)
        .Remote("gift_show_in_random_levels");
}

int32_t GiftsConfig::TriggerLevel() const {
    int32_t trigger = 0;
    for (const PostLevelGifts& entry : postLevelsGifts) trigger = std::max(trigger, entry.level_number);
    return trigger;
}

const PostLevelGifts* GiftsConfig::FindPostLevelGifts(int32_t levelNumber) const {
    auto found = std::find_if(postLevelsGifts.begin(), postLevelsGifts.end(),
                              [levelNumber](const PostLevelGifts& entry) { return entry.level_number == levelNumber; });
    return found != postLevelsGifts.end() ? &*found : nullptr;
}

// The pointers lead into postLevelsGifts, so they are valid only while that vector is unchanged.
std::vector<const PostLevelGifts*> GiftsConfig::PaidPostLevelGifts() const {
    std::vector<const PostLevelGifts*> paid;
    for (const PostLevelGifts& entry : postLevelsGifts) {
        if (!entry.is_free) paid.push_back(&entry);
    }
    return paid;
}

bool GiftsConfig::IsRandomGiftLevel(int32_t levelNumber) const {
    const int32_t trigger = TriggerLevel();
    // Rejecting a step of 0 or less also keeps the modulo below from dividing by zero. With
    // trigger 3 and step 7, levels 10 and 17 recur, while 3 and 9 do not.
    if (giftShowAfterRandomLevel <= 0 || levelNumber <= trigger) return false;
    return (levelNumber - trigger) % giftShowAfterRandomLevel == 0;
}

bool ReadConfigAsset(const platform::Json& json, GiftsConfig& config, std::string_view source) {
    if (!json.is_object()) {
        return ReadConfigFields(json, platform::FieldSet::Of<GiftsConfig>(), &config, source);
    }
    // Works on a copy so that m_gifts can be taken out before the field reader sees the object;
    // its entries differ in type and are not in the field set. A missing key leaves an empty
    // array, which is no error.
    platform::Json fields = json;
    platform::Json gifts = platform::Json::array();
    if (auto it = fields.find("m_gifts"); it != fields.end()) {
        gifts = *it;
        fields.erase(it);
    }
    bool ok = ReadConfigFields(fields, platform::FieldSet::Of<GiftsConfig>(), &config, source);
    if (!gifts.is_array()) {
        platform::Log::Error("{0}: /m_gifts: expected an array of reward configurations, got {1}", source,
                             gifts.type_name());
        return false;
    }
    // The gift types must be in the table before the first entry is looked up by its type name.
    RegisterGiftRewardTypes();
    config.m_gifts.clear();
    for (size_t index = 0; index < gifts.size(); ++index) {
        const std::string entrySource = platform::Format("{0}: /m_gifts/{1}", source, index);
        if (auto reward = RewardConfigTypes::Default().Read(gifts[index], entrySource)) {
            config.m_gifts.push_back(std::move(reward));
        } else {
            ok = false;
        }
    }
    return ok;
}

}  // namespace skrivo
