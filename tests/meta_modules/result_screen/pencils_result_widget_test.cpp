// The pencils' payout of a won level: after a short wait the carried pencils disappear and the
// coins are paid once; closing the panel before that pays them at once; a failure pays nothing.

#include <gtest/gtest.h>

#include "meta_modules/result_screen/pencils_result_widget.h"
#include "meta_modules/result_screen/result_panel_data.h"
#include "result_screen_world.h"
#include "runner/player/player_controller.h"

namespace skrivo {
namespace {

using testing::ResultScreenWorld;

// Adds the widget to a bare object in the running game and drives it through SetupWidget, game
// time and HideWidget. The results are read from the player's pencil count and the User's coins,
// measured from the baseline that Setup takes. Since the component is added by hand and not built
// from a template, SetUp injects it itself before any use.
class PencilsResult : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GameObject* object = run.game.World().CreateGameObject("PencilsResultWidget");
        widget = object->AddComponent<PencilsResultWidget>();
        run.game.Container().Inject(*widget);
    }
    std::shared_ptr<ResultPanelData> Setup(bool win, int coins) {
        auto data = std::make_shared<ResultPanelData>();
        data->IsWin = win;
        data->SoftMoneyProfit = coins;
        (*data->OtherArgs)[SkrivoLevelInfo::kLevelInfoKey] = run.game.Level();
        run.coinsBefore = run.user->CoinsCount();
        EXPECT_TRUE(widget->SetupWidget(data, nullptr));
        return data;
    }

    ResultScreenWorld run;
    PencilsResultWidget* widget = nullptr;
};

TEST_F(PencilsResult, AfterAShortWaitThePencilsGoAndTheCoinsArePaidOnce) {
    // Without carried pencils at the start, the later check for zero would prove nothing.
    ASSERT_GT(run.game.Player()->PencilCount(), 0);
    Setup(true, 30);
    EXPECT_DOUBLE_EQ(run.Earned(), 0.0);
    // The checks at 0.2 and 0.7 seconds bracket the wait: nothing has gone at the first, pencils
    // and payment are done by the second.
    run.game.Seconds(0.2f);
    EXPECT_GT(run.game.Player()->PencilCount(), 0) << "the pencils wait a moment";
    run.game.Seconds(0.5f);
    EXPECT_EQ(run.game.Player()->PencilCount(), 0);
    EXPECT_DOUBLE_EQ(run.Earned(), 30.0);
    widget->HideWidget(true);
    run.game.Seconds(1.0f);
    EXPECT_DOUBLE_EQ(run.Earned(), 30.0);
}

TEST_F(PencilsResult, ClosingBeforeTheWaitPaysAtOnceAndAFailurePaysNothing) {
    Setup(true, 30);
    // No frame runs between the setup and these two calls, so the 30 coins come from closing and
    // not from the timer. The second that follows gives a leftover timer the chance to pay again.
    widget->OnNextLevel();
    widget->HideWidget(false);
    EXPECT_DOUBLE_EQ(run.Earned(), 30.0);
    run.game.Seconds(1.0f);
    EXPECT_DOUBLE_EQ(run.Earned(), 30.0) << "once";

    // The new baseline leaves out the 30 coins paid above, so zero means that the failure added
    // nothing.
    Setup(false, 30);
    run.game.Seconds(1.0f);
    widget->HideWidget(true);
    EXPECT_DOUBLE_EQ(run.Earned(), 0.0);
}

}  // namespace
}  // namespace skrivo
