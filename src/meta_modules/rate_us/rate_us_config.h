#pragma once
// After which level number the store rating is asked for. Loaded from the
// "Configs/RateUsConfig" asset; "rate_us_show_after_level" overrides it remotely.

#include <cstdint>

#include "player_data/remote_config.h"

namespace skrivo {

class RateUsConfig final : public RemoteConfigOf<RateUsConfig> {
public:
    static constexpr const char* kAssetName = "Configs/RateUsConfig";

    static void Describe(platform::FieldList<RateUsConfig>& fields) {
        fields.Add("RateUsShowAfter", &RateUsConfig::RateUsShowAfter).Remote("rate_us_show_after_level");
    }

    int32_t RateUsShowAfter = 2;
};

}  // namespace skrivo
