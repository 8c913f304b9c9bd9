#pragma once
// One entry of the post-level gifts list: after which level gifts are offered, how many may
// be opened in that showing and whether they open without a rewarded video. Its field names
// are the JSON keys of the remote value "config_postlevel_gifts".

#include <cstdint>

#include "platform/templates/fields.h"

namespace skrivo {

struct PostLevelGifts {
    int32_t level_number = 0;
    int32_t max_gifts_count = 1;
    bool is_free = false;

    static void Describe(platform::FieldList<PostLevelGifts>& fields) {
        fields.Add("level_number", &PostLevelGifts::level_number);
        fields.Add("max_gifts_count", &PostLevelGifts::max_gifts_count);
        fields.Add("is_free", &PostLevelGifts::is_free);
    }
};

}  // namespace skrivo
