#pragma once
// Makes the coins panel's components known to templates: "CoinsPanel", "CoinPool",
// "FlyMultipleItemLogic".

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

void RegisterCoinsComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
