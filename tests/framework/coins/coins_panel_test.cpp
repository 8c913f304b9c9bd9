/*
 * Follows a coin gain from its announcement to the last coin landing on the counter, and the cases
 * that cut it short. The inherited fixture gives the user 120 coins before the panel is shown,
 * which is the base for the totals expected here. A gain is announced on the signal bus before the
 * user's total is raised, and the panel then holds its number back until coins land. Time moves
 * only through Frame.
 */
#include <gtest/gtest.h>

#include "coins_world.h"
#include "platform/ui/text.h"

namespace skrivo::test {
namespace {

class CoinsPanelTest : public CoinsWorld {};

// An amount of 35 gives ten shares of 3.5, while 3 gives just three of 1. For 10.01 a tenth would
// be 1.001, so nine shares are 1.0 and the last takes the remainder, 1.01.
TEST_F(CoinsPanelTest, TheAmountIsSplitIntoUpToTenSharesThatAddUpExactly) {
    CoinsPanel* panel = ShowCoinsPanel();
    auto* logic = dynamic_cast<FlyMultipleItemLogic*>(panel->GetFlyItemLogic());
    ASSERT_NE(logic, nullptr);
    struct Case {
        double amount;
        std::vector<double> shares;
    } cases[] = {
        {35.0, std::vector<double>(10, 3.5)},
        {3.0, {1.0, 1.0, 1.0}},
        {0.5, {0.5}},
        {10.01, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.01}},
        {1000.0, std::vector<double>(10, 100.0)},
    };
    for (const Case& c : cases) {
        const std::vector<double> shares = logic->Shares(c.amount);
        ASSERT_EQ(shares.size(), c.shares.size()) << c.amount;
        double sum = 0.0;
        for (size_t i = 0; i < shares.size(); ++i) {
            EXPECT_NEAR(shares[i], c.shares[i], 1e-9) << c.amount << " share " << i;
            sum += shares[i];
        }
        EXPECT_DOUBLE_EQ(sum, c.amount);
    }
}

TEST_F(CoinsPanelTest, AnnouncedCoinsFlyInAndTheCounterCountsUpToTheTotal) {
    CoinsPanel* panel = ShowCoinsPanel();
    EXPECT_EQ(panel->CoinsValue()->GetText(), "120");
    const size_t freeIcons = panel->GetCoinPool()->FreeCount();

    int landed = 0;
    Announce(MakeSource(), 35.0, [&] { ++landed; });
    user->SetCoinsCount(155.0);
    EXPECT_DOUBLE_EQ(panel->ShowedCoins(), 120.0) << "no jump to the new total";
    EXPECT_EQ(panel->GetCoinPool()->FreeCount(), freeIcons - 10) << "ten coins in the air";

    std::vector<double> seen;
    // Stops at the callback, or after 150 frames if it never comes, and records each new value the
    // counter shows.
    for (int i = 0; i < 150 && landed == 0; ++i) {
        Frame();
        if (seen.empty() || seen.back() != panel->ShowedCoins()) seen.push_back(panel->ShowedCoins());
    }
    EXPECT_EQ(landed, 1);
    EXPECT_DOUBLE_EQ(panel->ShowedCoins(), 155.0);
    EXPECT_EQ(panel->CoinsValue()->GetText(), "155");
    // Ten shares could give more values, but coins may land in the same frame.
    EXPECT_GE(seen.size(), 5u) << "the counter rose in steps";
    EXPECT_EQ(panel->GetCoinPool()->FreeCount(), freeIcons) << "every coin went back to the pool";
}

// One announcement can wait at a time. The second takes the place of the first, whose callback
// runs at once, so a callback does not prove that coins have landed.
TEST_F(CoinsPanelTest, ASecondAnnouncementReleasesTheFirstWithAWarning) {
    ShowCoinsPanel();
    int first = 0, second = 0;
    Announce(MakeSource(), 10.0, [&] { ++first; });
    Announce(MakeSource(), 20.0, [&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, CoinsPanel::kAwaiterNotClearedWarning));
}

// A total falling from 120 to 100 is no gain to wait for: the pending announcement is released and
// its callback runs once.
TEST_F(CoinsPanelTest, SpendingWhileAGainIsAnnouncedShowsAtOnce) {
    CoinsPanel* panel = ShowCoinsPanel();
    int done = 0;
    Announce(MakeSource(), 10.0, [&] { ++done; });
    user->SetCoinsCount(100.0);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(panel->ShowedCoins(), 100.0);
    EXPECT_FALSE(panel->HasPendingAwaiter());
}

TEST_F(CoinsPanelTest, HidingMidFlightPutsTheCoinsBackAndKeepsTheValueReached) {
    CoinsPanel* panel = ShowCoinsPanel();
    const size_t freeIcons = panel->GetCoinPool()->FreeCount();
    bool landed = false;
    Announce(MakeSource(), 35.0, [&] { landed = true; });
    user->SetCoinsCount(155.0);
    // Stops at the first change of the counter, when some coins have landed and others are still
    // flying.
    for (int i = 0; i < 200 && panel->ShowedCoins() == 120.0; ++i) Frame();
    const double reached = panel->ShowedCoins();
    EXPECT_GT(reached, 120.0);
    EXPECT_LT(reached, 155.0);
    panel->HidePanel(true);
    EXPECT_EQ(panel->GetCoinPool()->FreeCount(), freeIcons);
    // These extra frames would expose a flight that went on after hiding, through a changed
    // counter or a late callback.
    Frame(120);
    EXPECT_DOUBLE_EQ(panel->ShowedCoins(), reached);
    EXPECT_FALSE(landed);
}

}  // namespace
}  // namespace skrivo::test
