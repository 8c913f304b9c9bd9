/*
 * Checks a bus that delivers signals by their C++ type: a type is declared first, handlers
 * subscribe to it, and Fire passes the signal to those still subscribed.
 */
#include "platform/core/signal_bus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using platform::Delegate;
using platform::SignalBus;

namespace {

struct CoinsArrived {
    double amount = 0;
};

struct Panel {
    std::vector<double> heard;
    void OnCoins(const CoinsArrived& s) { heard.push_back(s.amount); }
};

using Handler = Delegate<void(const CoinsArrived&)>;

TEST(SignalBusTest, DeclaredSignalsReachSubscribersUntilUnsubscribed) {
    SignalBus bus;
    bus.DeclareSignal<CoinsArrived>();
    Panel panel;
    bus.Subscribe<CoinsArrived>(Handler::Bind(&panel, &Panel::OnCoins));
    bus.Fire(CoinsArrived{5});
    // A newly bound delegate removes the earlier one, so handlers match by object and method. The
    // repeated call returns false because nothing is left to remove.
    EXPECT_TRUE(bus.Unsubscribe<CoinsArrived>(Handler::Bind(&panel, &Panel::OnCoins)));
    EXPECT_FALSE(bus.Unsubscribe<CoinsArrived>(Handler::Bind(&panel, &Panel::OnCoins)));
    bus.Fire(CoinsArrived{6});
    EXPECT_EQ(panel.heard, (std::vector<double>{5}));

    {
        // The handle owns this subscription, so leaving the block ends it: 7 is heard and 8 is
        // not.
        auto scoped = bus.SubscribeScoped<CoinsArrived>(Handler::Bind(&panel, &Panel::OnCoins));
        bus.Fire(CoinsArrived{7});
    }
    bus.Fire(CoinsArrived{8});
    EXPECT_EQ(panel.heard, (std::vector<double>{5, 7}));
    EXPECT_EQ(bus.SubscriberCount<CoinsArrived>(), 0u);
}

TEST(SignalBusTest, UndeclaredSignalsAreAProgrammingError) {
    SignalBus bus;
    EXPECT_FALSE(bus.IsDeclared<CoinsArrived>());
    // Firing an undeclared type throws instead of being silently dropped.
    EXPECT_THROW(bus.Fire(CoinsArrived{1}), std::logic_error);
}

}  // namespace
