#pragma once
// The key under which a panel (or a module) files its subscriptions, so that the ones made in
// one stage of its life are released together: those made while Inactive (in Initialize) live
// until DeInitialize, those made while Show (after the show began) until the hide begins.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace skrivo {

enum class SubscriptionStage : int32_t { None = 0, Inactive = 1, Show = 2 };

std::span<const std::pair<std::string_view, SubscriptionStage>> EnumEntries(SubscriptionStage);

// The key a SubscribersContainer files a stage's subscriptions under: one fixed address per
// stage, so that every panel and module names a stage the same way.
const void* SubscriptionKey(SubscriptionStage stage);

}  // namespace skrivo
