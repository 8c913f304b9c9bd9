/*
 * Ties three component classes to the names templates use for them, so a changed string here no
 * longer matches templates that carry the old name.
 */
#include "framework/coins/coins_registration.h"

#include "framework/coins/coin_pool.h"
#include "framework/coins/coins_panel.h"
#include "framework/coins/fly_multiple_item_logic.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

void RegisterCoinsComponents(platform::ComponentRegistry& registry) {
    registry.Register<CoinsPanel>("CoinsPanel");
    registry.Register<CoinPool>("CoinPool");
    registry.Register<FlyMultipleItemLogic>("FlyMultipleItemLogic");
}

}  // namespace skrivo
