// The result screen after real levels: the game flow shows it when a level is won or failed,
// a won level's coins reach the User once, and the player always gets back to the menu and
// the next level.

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/coins/coins_panel.h"
#include "game_flow/game_core_module.h"
#include "game_flow/state_hub.h"
#include "meta_room/hud/hud_panel.h"
#include "platform/ui/text.h"
#include "result_screen_world.h"

namespace skrivo {
namespace {

using testing::ResultScreenWorld;
using Panels = ResultScreenWorld::Panels;

// Ends the shown level's colouring as the colouring manager does; a pencil case is declined.
void WinLevel(ResultScreenWorld& run, int coins) {
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // line.
    SkrivoLevelInfo* level = run.game.Level();
    ASSERT_NE(level, nullptr);
    // The amount and the baseline are set before the level is finished, because finishing it is
    // what starts the flow towards the payout.
    run.game.Resolve<GameCoreDataModel>()->Result->SoftMoneyProfit = coins;
    run.coinsBefore = run.user->CoinsCount();
    level->FinishColoring();
    // Finishing the colouring can leave the level open while a pencil case is on offer; dismissing
    // the offer completes it.
    if (!level->IsLevelCompleted() && level->PencilCase() != nullptr)
        level->OnPlayerDismissAdditionalPencils();
    ASSERT_TRUE(level->IsLevelCompleted());
}

// Back in the menu and on to the next level's waiting runner.
bool ReachesTheNextLevel(ResultScreenWorld& run, int menus) {
    // `menus` is the total number of menu entries expected since the start, not an increment. The
    // completed check keeps the level just won from passing as the next one.
    return run.game.StepUntil([&] {
        return run.game.TimesEntered("SkrivoMenuState") == menus && run.game.Level() != nullptr &&
               !run.game.Level()->IsLevelCompleted() && !run.ModuleShown();
    });
}

// Coin counters a player can see: the HUD's own and the coins panel, each while its panel is
// on screen (showing, shown or leaving).
int CoinCountersOnScreen(ResultScreenWorld& run) {
    // Both kinds of counter go into one sum, so 2 means that the HUD and the coins panel overlap.
    int counters = 0;
    for (HudPanel* hud : run.game.World().FindObjectsOfType<HudPanel>()) {
        const platform::Text* text = hud->CoinsText();
        // Anything but Hide counts, so a panel still playing its leaving animation is included.
        if (hud->State() != UIPanel::PanelState::Hide && text != nullptr &&
            text->GetGameObject()->IsActiveInHierarchy())
            ++counters;
    }
    for (CoinsPanel* panel : run.game.World().FindObjectsOfType<CoinsPanel>()) {
        if (panel->State() != UIPanel::PanelState::Hide) ++counters;
    }
    return counters;
}

TEST(ResultFlow, TheResultScreenComesWhenTheHudHasLeftSoOneCoinCounterIsSeenAtATime) {
    ResultScreenWorld run;
    ASSERT_TRUE(run.WaitShown(HudPanelData::kPanelKey));
    ASSERT_EQ(CoinCountersOnScreen(run), 1) << "the HUD's counter during the level";
    WinLevel(run, 25);
    // The highest count seen while waiting; a look at the end alone would miss an overlap of a few
    // frames.
    int most = 0;
    bool hudSeenLeaving = false;
    ASSERT_TRUE(run.game.StepUntil([&] {
        most = std::max(most, CoinCountersOnScreen(run));
        // The HUD may already be gone, in which case the lookup gives null; `|=` keeps an earlier
        // sighting.
        if (UIPanel* hud = run.ui->TryGetPanel(HudPanelData::kPanelKey))
            hudSeenLeaving |= hud->State() == UIPanel::PanelState::Hiding;
        return run.ui->IsShow(Panels::ResultPanel) && run.ui->IsShow(Panels::CoinsPanel);
    }));
    EXPECT_TRUE(hudSeenLeaving) << "the HUD leaves with its animation";
    // Exactly 1 also rules out that no counter was seen at all.
    EXPECT_EQ(most, 1) << "two coin counters were on screen at once";
    EXPECT_EQ(run.ui->TryGetPanel(HudPanelData::kPanelKey), nullptr);
}

TEST(ResultFlow, AWonLevelPaysItsCoinsOnceAndTheNextLevelFollows) {
    ResultScreenWorld run;
    // Starting the game may already have entered the menu, so the test compares with the count at
    // this point.
    const int menus = run.game.TimesEntered("SkrivoMenuState");
    WinLevel(run, 25);
    ASSERT_TRUE(run.WaitShown(Panels::ResultPanel)) << "flow: " << run.game.State();
    EXPECT_DOUBLE_EQ(run.Earned(), 0.0) << "nothing is paid before the player chooses";
    ASSERT_TRUE(run.TapWhenReady("NoThanksButton"));
    ASSERT_TRUE(ReachesTheNextLevel(run, menus + 1)) << "flow: " << run.game.State();
    // Two more seconds give a late second payment time to arrive, which would make 50 of the 25
    // coins.
    run.game.Seconds(2.0f);
    EXPECT_DOUBLE_EQ(run.Earned(), 25.0);
    EXPECT_EQ(run.game.TimesEntered("PencilsLevelCompleteState"), 1);
}

TEST(ResultFlow, AFailedLevelGoesThroughTheLosePanelAndTheResultBackToTheMenu) {
    ResultScreenWorld run;
    const int menus = run.game.TimesEntered("SkrivoMenuState");
    // Neither WinLevel nor Show runs in this test, so the baseline is set by hand.
    run.coinsBefore = run.user->CoinsCount();
    run.game.Resolve<StateManagerProxy>()->OnLevelFail();
    ASSERT_TRUE(run.WaitShown(Panels::LosePanel)) << "flow: " << run.game.State();
    ASSERT_TRUE(run.TapWhenReady("NoThanksButton"));
    ASSERT_TRUE(run.WaitShown(Panels::ResultPanel));
    // Both panels have a button of this name and the tap goes by name alone, so the wait for the
    // result panel above is what directs this tap to it.
    ASSERT_TRUE(run.TapWhenReady("NoThanksButton"));
    ASSERT_TRUE(ReachesTheNextLevel(run, menus + 1)) << "flow: " << run.game.State();
    EXPECT_EQ(run.game.TimesEntered("PencilLevelFailState"), 1);
    EXPECT_DOUBLE_EQ(run.Earned(), 0.0);
}

TEST(ResultFlow, ARevivedLevelStartsAgainWithoutTheMenu) {
    ResultScreenWorld run;
    const int menus = run.game.TimesEntered("SkrivoMenuState");
    // A revive must add one start of the sub-level and no menu entry, so both counts are taken
    // before the failure.
    const int starts = run.game.TimesEntered("SubLevelStartState");
    run.game.Resolve<StateManagerProxy>()->OnLevelFail();
    ASSERT_TRUE(run.WaitShown(Panels::LosePanel));
    // No answer is queued for the ads, so the simulated video is watched to its end and earns the
    // revive.
    ASSERT_TRUE(run.TapWhenReady("ReviveVideoButton"));
    ASSERT_TRUE(run.game.StepUntil([&] {
        return run.game.TimesEntered("SubLevelStartState") == starts + 1 && run.game.Level() != nullptr;
    })) << "flow: "
        << run.game.State();
    EXPECT_EQ(run.game.TimesEntered("SkrivoMenuState"), menus);
    EXPECT_FALSE(run.ModuleShown());
    EXPECT_FALSE(run.Shown(Panels::LosePanel));
}

TEST(ResultFlow, TheRemoteMultiplierKeysReachTheGamesConfiguration) {
    // The text is a run of JSON members without outer braces; the comma closing the first literal
    // joins it to the second.
    ResultScreenWorld run(R"("levels_multipliers_config_list": [{"m_level": 0, "m_multipliers": [5]}],)"
                          R"( "show_multiplier_each_level": 4)");
    // Asserted first: exactly one entry means that the remote list replaced the configured one and
    // was not appended to it.
    ASSERT_EQ(run.multipliers->m_levelMultipliersItems.size(), 1u);
    EXPECT_EQ(run.multipliers->GetLevelMultiplier(0, 0), 5);
    EXPECT_EQ(run.multipliers->m_showMultiplierEachLevel, 4);
}

}  // namespace
}  // namespace skrivo
