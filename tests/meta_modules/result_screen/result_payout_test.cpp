// The coin payout of the result panel in the real game: the coins of a won level are paid into
// the User once, multiplied after a watched video, not multiplied (and still paid once) when
// the video is closed early; each decline moves the offer to the level's next factor.

#include <gtest/gtest.h>

#include "meta_modules/result_screen/money_profit_widget.h"
#include "platform/ui/text.h"
#include "result_screen_world.h"

namespace skrivo {
namespace {

using testing::ResultScreenWorld;

// Finds the widget on inactive objects as well, which the widget mask test relies on: there the
// payout is switched off but must still be found.
MoneyProfitWidget* Widget(ResultScreenWorld& run) {
    return run.game.World().FindObjectOfType<MoneyProfitWidget>(true);
}

// After the payout the result panel hides and the (otherwise empty) sequence returns to the menu.
void ExpectSequenceEnded(ResultScreenWorld& run) {
    // Waits for the callback and the hidden module together, as the two need not come in the same
    // frame.
    EXPECT_TRUE(run.game.StepUntil([&] { return run.returnedToMenu > 0 && !run.ModuleShown(); }));
    run.game.Seconds(2.0f);
    // The counter runs for the whole life of the world, so this helper fits a world's first
    // sequence; after a second one the count would be 2.
    EXPECT_EQ(run.returnedToMenu, 1);
    EXPECT_FALSE(run.Shown(ResultScreenWorld::Panels::ResultPanel));
    EXPECT_FALSE(run.Shown(ResultScreenWorld::Panels::CoinsPanel)) << "the counter goes with the result";
}

TEST(ResultPayout, DecliningTheOfferPaysTheCoinsOnceAndMovesToTheNextFactor) {
    ResultScreenWorld run;
    // With the result as the single step, hiding its panel ends the sequence and leads straight to
    // the menu callback.
    run.config->m_resultScreenItems = {{ResultScreenWorld::Type::Result}};
    // Factors are offered by try index: 0 gives x3, and the decline moves it to 1, which gives x2.
    run.multipliers->m_levelMultipliersItems = {{0, {3, 2}}};
    run.data->Data().ProfitMultiplierTryIndex = 0;
    run.Show(true, 40);
    ASSERT_TRUE(run.WaitShown(ResultScreenWorld::Panels::ResultPanel));
    ASSERT_NE(Widget(run), nullptr);
    EXPECT_EQ(Widget(run)->MultiplierYesTitleText()->GetText(), "x3");
    EXPECT_EQ(Widget(run)->MoneyProfitText()->GetText(), "40");
    EXPECT_EQ(run.Reachable("ContinueButton"), nullptr) << "the offer replaces the continue button";

    ASSERT_TRUE(run.TapWhenReady("NoThanksButton"));
    // The User already has the coins while they are still flying on screen; the payment does not
    // wait for the animation.
    EXPECT_DOUBLE_EQ(run.Earned(), 40.0);
    EXPECT_EQ(run.data->Data().ProfitMultiplierTryIndex, 1);
    // The return value is ignored on purpose, since the button may be out of reach by now; what
    // matters is that the sum stays at 40.
    run.Tap("NoThanksButton");  // a second tap while the coins fly
    ExpectSequenceEnded(run);
    EXPECT_DOUBLE_EQ(run.Earned(), 40.0) << "paid once";

    // The next result offers the level's second factor; declining again keeps it.
    run.Show(true, 10);
    ASSERT_TRUE(run.WaitShown(ResultScreenWorld::Panels::ResultPanel));
    EXPECT_EQ(Widget(run)->MultiplierYesTitleText()->GetText(), "x2");
}

TEST(ResultPayout, AWatchedVideoPaysTheMultipliedCoinsAndResetsTheOffer) {
    ResultScreenWorld run;
    run.config->m_resultScreenItems = {{ResultScreenWorld::Type::Result}};
    run.multipliers->m_levelMultipliersItems = {{0, {3, 2}}};
    // Starting at 1 offers the second factor, so 40 coins become 80, and it makes the reset to 0
    // below a visible change.
    run.data->Data().ProfitMultiplierTryIndex = 1;
    run.Show(true, 40);
    ASSERT_TRUE(run.WaitShown(ResultScreenWorld::Panels::ResultPanel));
    EXPECT_EQ(Widget(run)->MultiplierYesTitleText()->GetText(), "x2");
    ASSERT_TRUE(run.TapWhenReady("MultiplierVideoButton"));
    // Stops at the first payment of any size, so paying the plain 40 first would fail the exact
    // check that follows.
    EXPECT_TRUE(run.game.StepUntil([&] { return run.Earned() > 0; }));
    EXPECT_DOUBLE_EQ(run.Earned(), 80.0);
    EXPECT_EQ(run.data->Data().ProfitMultiplierTryIndex, 0);
    ExpectSequenceEnded(run);
    EXPECT_DOUBLE_EQ(run.Earned(), 80.0) << "paid once";
}

TEST(ResultPayout, AVideoClosedEarlyPaysNothingUntilTheNextChoiceWhichPaysOnce) {
    ResultScreenWorld run;
    run.config->m_resultScreenItems = {{ResultScreenWorld::Type::Result}};
    run.multipliers->m_levelMultipliersItems = {{0, {3}}};
    // The answer is used up by the next rewarded video, so it has to be queued before the button
    // is tapped.
    run.ads->QueueRewarded({.choice = platform::AdViewerChoice::CloseEarly});
    run.Show(true, 40);
    ASSERT_TRUE(run.WaitShown(ResultScreenWorld::Panels::ResultPanel));
    ASSERT_TRUE(run.TapWhenReady("MultiplierVideoButton"));
    // Leaves time for the video to open, be closed and report back before the test looks for a
    // payment.
    run.game.Seconds(2.0f);
    EXPECT_DOUBLE_EQ(run.Earned(), 0.0);
    EXPECT_FALSE(Widget(run)->Received());
    EXPECT_TRUE(run.Shown(ResultScreenWorld::Panels::ResultPanel)) << "the choice stays open";

    ASSERT_TRUE(run.TapWhenReady("NoThanksButton"));
    ExpectSequenceEnded(run);
    EXPECT_DOUBLE_EQ(run.Earned(), 40.0) << "the plain coins, once";
}

TEST(ResultPayout, WithoutAnOfferContinuePaysOnceAndZeroCoinsCloseAtOnce) {
    // A new world for each amount keeps coins, offer index and callback counts from carrying over.
    for (int coins : {25, 0}) {
        ResultScreenWorld run;
        run.config->m_resultScreenItems = {{ResultScreenWorld::Type::Result}};
        // Without factors there is nothing to offer, so the continue button takes the place of the
        // video and decline buttons.
        run.multipliers->m_levelMultipliersItems.clear();
        run.Show(true, coins);
        ASSERT_TRUE(run.WaitShown(ResultScreenWorld::Panels::ResultPanel));
        EXPECT_EQ(run.Reachable("MultiplierVideoButton"), nullptr);
        EXPECT_EQ(run.Reachable("NoThanksButton"), nullptr);
        EXPECT_NE(run.Reachable("RetryButton"), nullptr);
        ASSERT_TRUE(run.TapWhenReady("ContinueButton"));
        // Looked at one frame after the tap, while the panel still exists and is on its way out;
        // with coins it would first wait for their flight.
        if (coins == 0) {
            run.game.Step();
            EXPECT_EQ(run.ui->TryGetPanel<UIPanel>(ResultScreenWorld::Panels::ResultPanel)->State(),
                      UIPanel::PanelState::Hiding)
                << "nothing to fly: the panel hides at once";
        }
        ExpectSequenceEnded(run);
        EXPECT_DOUBLE_EQ(run.Earned(), coins);
    }
}

TEST(ResultPayout, AWidgetMaskWithoutTheMoneyFlagShowsNoPayout) {
    ResultScreenWorld run;
    run.config->m_resultScreenItems = {{ResultScreenWorld::Type::Result}};
    // Title and level are the two flags set, so the payout's object stays in the panel but is
    // switched off, along with the buttons under it.
    run.config->m_resultScreenWidgetMask = ResultScreenConfig::title | ResultScreenConfig::level;
    run.Show(true, 40);
    ASSERT_TRUE(run.WaitShown(ResultScreenWorld::Panels::ResultPanel));
    ASSERT_NE(Widget(run), nullptr);
    EXPECT_FALSE(Widget(run)->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(run.Reachable("ContinueButton"), nullptr);
}

}  // namespace
}  // namespace skrivo
