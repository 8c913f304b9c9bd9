#pragma once
// A pencil skin in the gift list: the skin's own configuration (its id, colour, model and
// materials, as the runner's pencils use it) as a reward configuration.
//
//   {"$type": "PencilGiftConfig", "Config": {"Id": "stripes_red", "ColorType": "Red", "Materials": [...]}}

#include <memory>
#include <string_view>

#include "player_data/reward_config.h"
#include "runner/pencils/pencil_reward_config.h"

namespace skrivo {

class PencilGiftConfig final : public RewardConfigOf<PencilGiftConfig> {
public:
    static constexpr std::string_view kTypeName = "PencilGiftConfig";

    PencilGiftConfig() = default;
    // Id follows the skin's id.
    explicit PencilGiftConfig(PencilRewardConfig config) : Config(std::move(config)) { Id = Config.Id; }

    // A new skin item: the skin's id, value 1, its colour, equipable.
    std::shared_ptr<IItem> GetRewardItem() const override { return Config.GetRewardItem(); }
    static void Describe(platform::FieldList<PencilGiftConfig>& fields);

    PencilRewardConfig Config;
};

}  // namespace skrivo
