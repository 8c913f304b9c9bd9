#pragma once
// The tuning of the gallery's passive income: coins per time step and the cap of the waiting
// amount, both growing with every finished picture. Loaded from "Configs/PassiveIncomeConfig".

#include <cstdint>

#include "platform/templates/fields.h"
#include "player_data/remote_config.h"

namespace skrivo {

class PassiveIncomeConfig final : public RemoteConfigOf<PassiveIncomeConfig> {
public:
    static constexpr const char* kAssetName = "Configs/PassiveIncomeConfig";

    // Coins per time step with one finished picture.
    int32_t defaultValue = 20;
    // Extra coins per time step for every further finished picture.
    int32_t valueStep = 10;
    // Cap of the waiting amount with one finished picture.
    int32_t defaultLimit = 100;
    // Extra cap for every further finished picture.
    int32_t limitStep = 20;
    int32_t timeStepMinutes = 10;

    static void Describe(platform::FieldList<PassiveIncomeConfig>& fields);
};

}  // namespace skrivo
