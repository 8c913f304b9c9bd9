/*
 * Maps each stage to its name and to a fixed address that serves as a subscription key.
 */
#include "ui/subscription_stage.h"

#include <array>

namespace skrivo {

namespace {

constexpr std::array<std::pair<std::string_view, SubscriptionStage>, 3> kStageNames{{
    {"None", SubscriptionStage::None},
    {"Inactive", SubscriptionStage::Inactive},
    {"Show", SubscriptionStage::Show},
}};

// One distinct address per stage.
constexpr std::array<char, 3> kKeys{};

}  // namespace

std::span<const std::pair<std::string_view, SubscriptionStage>> EnumEntries(SubscriptionStage) {
    return kStageNames;
}

const void* SubscriptionKey(SubscriptionStage stage) {
    // A negative stage becomes a huge index here, so values outside 0 to 2 share the key of None.
    const auto index = static_cast<size_t>(stage);
    return index < kKeys.size() ? &kKeys[index] : &kKeys[0];
}

}  // namespace skrivo
