/*
 * Declares the CoinsAwaiter signal type on the signal bus resolved from the container.
 */
#include "framework/coins/coins_awaiter.h"

#include "platform/core/container.h"
#include "platform/core/signal_bus.h"

namespace skrivo {

void InstallCoins(platform::Container& container) {
    container.Resolve<platform::SignalBus>()->DeclareSignal<CoinsAwaiter>();
}

}  // namespace skrivo
