// The game's payout variant wired to the publisher's SDK, on the result panel's template with
// its payout widget swapped: the funnel events, the offer's video through the publisher's SDK,
// the decline's interstitial rule, and a failure offering only the replay.

#include <gtest/gtest.h>

#include <fstream>

#include "meta_modules/result_screen/pencils_money_profit_widget.h"
#include "meta_modules/result_screen/result_panel_data.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "result_screen_world.h"

namespace skrivo {
namespace {

using testing::ResultScreenWorld;

// Builds the result panel from its JSON template inside the running game, with the payout widget's
// type name swapped before parsing, and then drives that widget directly through SetupWidget and
// its On... handlers. Setup hands over a fresh record and takes a new coin baseline, so Earned()
// counts from the latest Setup call. Logged and Active read the outcome back from the simulated
// ads' event list and from the buttons' visibility.
class PencilsPayout : public ::testing::Test {
protected:
    void SetUp() override {
        // Level 0 has the single factor 3 and the try index starts at 0, so an accepted offer
        // turns 20 coins into 60.
        run.multipliers->m_levelMultipliersItems = {{0, {3}}};
        run.data->Data().ProfitMultiplierTryIndex = 0;
        // The path is relative to the repository root; started elsewhere, the text stays empty and
        // the search below fails the test.
        std::ifstream file("assets/meta_modules/result_screen/result_panel.json");
        std::string text(std::istreambuf_iterator<char>(file), {});
        // Must match the asset's spelling exactly, down to the space after the colon.
        const std::string plain = "\"type\": \"MoneyProfitWidget\"";
        ASSERT_NE(text.find(plain), std::string::npos);
        text.replace(text.find(plain), plain.size(), "\"type\": \"PencilsMoneyProfitWidget\"");
        auto source = platform::Template::FromJson(*platform::ParseJson(text), "result_panel.json");
        ASSERT_NE(source, nullptr);
        platform::TemplateInstantiator instantiator(*run.game.Resolve<platform::ComponentRegistry>());
        platform::GameObject* panel =
            instantiator.Instantiate(*source, run.game.World(), run.game.Container());
        ASSERT_NE(panel, nullptr);
        widget = panel->GetComponentInChildren<PencilsMoneyProfitWidget>(true);
        ASSERT_NE(widget, nullptr);
    }

    void Setup(bool win, int coins) {
        auto data = std::make_shared<ResultPanelData>();
        data->IsWin = win;
        data->SoftMoneyProfit = coins;
        data->EventReplay = [this] { ++replayed; };
        // Taken before SetupWidget, so a payment made during the setup would show up in Earned()
        // too.
        run.coinsBefore = run.user->CoinsCount();
        EXPECT_TRUE(widget->SetupWidget(data, nullptr));
    }
    // Searches the whole event list, which is not cleared between Setup calls, so a check that an
    // event is absent has to come before a Setup that logs it.
    bool Logged(const platform::DesignEvent& event) const {
        for (const auto& logged : run.ads->DesignEvents()) {
            if (logged.sort == event.sort && logged.type == event.type && logged.position == event.position)
                return true;
        }
        return false;
    }
    // A missing button counts as inactive, and so does one whose parent is hidden.
    static bool Active(const platform::Button* button) {
        return button != nullptr && button->GetGameObject()->IsActiveInHierarchy();
    }

    ResultScreenWorld run;
    PencilsMoneyProfitWidget* widget = nullptr;
    int replayed = 0;
};

TEST_F(PencilsPayout, TheOffersVideoGoesThroughThePublishersSdkAndPaysTheMultipliedCoins) {
    Setup(true, 20);
    EXPECT_TRUE(Logged({"Ad", "impression", "CoinMore"}));
    ASSERT_TRUE(Active(widget->MultiplierYesButton()));
    widget->OnMultiplierYes();
    // The video takes some frames, so the payout is waited for: 20 coins times 3 is 60.
    EXPECT_TRUE(run.game.StepUntil([&] { return widget->Received(); }));
    EXPECT_DOUBLE_EQ(run.Earned(), 60.0);
    EXPECT_EQ(run.data->Data().ProfitMultiplierTryIndex, 0);
}

TEST_F(PencilsPayout, DecliningLogsTheClickAndPaysThePlainCoinsOnce) {
    Setup(true, 20);
    widget->OnNoThanks();
    // The repeated decline must change nothing: 20 coins and not 40, try index 1 and not 2.
    widget->OnNoThanks();
    EXPECT_TRUE(Logged({"Ad", "click", "Next"}));
    EXPECT_DOUBLE_EQ(run.Earned(), 20.0);
    EXPECT_EQ(run.data->Data().ProfitMultiplierTryIndex, 1);
}

TEST_F(PencilsPayout, WithoutCoinsThereIsNoOfferAndAFailureOffersOnlyTheReplay) {
    Setup(true, 0);
    EXPECT_FALSE(Logged({"Ad", "impression", "CoinMore"}));
    EXPECT_FALSE(Active(widget->MultiplierYesButton()));
    EXPECT_TRUE(Active(widget->ContinueButton()));
    EXPECT_FALSE(Active(widget->ReplayButton())) << "no replay after a win";

    // The same widget is set up again, so the buttons left from the win must be switched over.
    Setup(false, 15);
    EXPECT_FALSE(Active(widget->NoThanksButton()));
    EXPECT_FALSE(Active(widget->ContinueButton()));
    ASSERT_TRUE(Active(widget->ReplayButton()));
    widget->OnReplay();
    EXPECT_TRUE(Logged({"Ad", "click", "Retry"}));
    EXPECT_EQ(replayed, 1);
    EXPECT_DOUBLE_EQ(run.Earned(), 0.0);
}

}  // namespace
}  // namespace skrivo
