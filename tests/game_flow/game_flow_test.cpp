/*
 * Plays the game flow from loading through the menu, sub-levels, wins and fails, and checks what
 * each step leaves behind. A test puts its settings into the FlowWorld, starts the flow, then
 * alternates between an event (a hub call or a callback on the result record) and stepped frames
 * until the state machine reaches a named state. Outcomes are read from the user record and its
 * saved copy, the level loader, the analytics events and the requested modules. Settings go in
 * before the start, since the loading state already preloads a level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow_world.h"
#include "game_flow/game_state.h"
#include "game_flow/game_states.h"
#include "platform/core/log.h"

namespace skrivo {
namespace {

using testing::FlowWorld;

// The placeholder level list: level_1 (one sub-level, not repeated), level_2 (three
// sub-levels), level_3 (one sub-level).
constexpr int ThreeSubLevelIndex = 1;

// Each test gets a world of its own. The helpers use ASSERT macros, which on failure leave only
// the helper, so the test body then goes on from whatever state was reached.
class GameFlowTest : public ::testing::Test {
protected:
    void Start(int levelIndex = 0) {
        // The index goes in before the flow runs, so that the loading state and the menu already
        // see the chosen level.
        m_scene.user->Data().CurrentLevelIndex.SetValue(levelIndex);
        m_scene.StartFlow();
        ASSERT_TRUE(m_scene.RunUntil("Menu"));
    }
    // From the menu to the first sub-level of the current level.
    void Play() {
        ASSERT_EQ(m_scene.State(), "Menu");
        m_scene.hub->OnStateComplete();
        ASSERT_TRUE(m_scene.RunUntil("SubLevelStart"));
        // Reaching the state is not the same as having the level on screen: one more frame is
        // allowed for it to appear.
        m_scene.Frames(1);
        ASSERT_TRUE(m_scene.levelLoader->IsLevelShowed());
    }
    void WinSubLevel(const char* expectedState) {
        m_scene.hub->OnLevelComplete();
        // A win between sub-levels starts and ends in "SubLevelStart". Without this frame the name
        // would match before the machine had moved, and the wait would prove nothing.
        m_scene.Frames(1);
        ASSERT_TRUE(m_scene.RunUntil(expectedState)) << "in " << m_scene.State();
    }
    int SubLevel() const { return m_scene.user->Data().CurrentSubLevel.Value(); }
    int LevelIndex() const { return m_scene.user->Data().CurrentLevelIndex.Value(); }
    int Parameter(const char* name) const { return m_scene.animator->GetInteger(name); }

    FlowWorld m_scene;
};

TEST_F(GameFlowTest, LoadingPreloadsTheFirstLevelAndHoldsTheLoadingScreenUntilLeft) {
    m_scene.StartFlow();
    m_scene.Frames(1);
    EXPECT_EQ(m_scene.State(), "Loading");
    EXPECT_TRUE(m_scene.gameCoreModule->NeedWaitLoadingScreen());
    // With the user at index 0 the level to preload is level_1_a, the only sub-level of level_1.
    // Its loader exists after one frame, although no level is shown.
    EXPECT_TRUE(m_scene.levelLoader->HasLoader("level_1_a"));
    ASSERT_TRUE(m_scene.RunUntil("Menu"));
    EXPECT_FALSE(m_scene.gameCoreModule->NeedWaitLoadingScreen());
    EXPECT_FALSE(m_scene.levelLoader->IsLevelShowed()) << "this game's menu shows no level";
    // This compares addresses: the hub has to hold the very state object that the machine runs,
    // not merely one of the same class.
    EXPECT_EQ(m_scene.hub->CurrentState(), m_scene.StateObject<SkrivoMenuState>());
}

TEST_F(GameFlowTest, ALevelWithThreeSubLevelsCompletesAfterTheThird) {
    Start(ThreeSubLevelIndex);
    Play();
    // The parameter counts the sub-levels still to win, the one in play included: 3 here, and 1
    // after the two wins of the loop below.
    EXPECT_EQ(Parameter(GameState::Parameters::SubLevels), 3);
    // The level number is one above the index: index 1 is level number 2.
    EXPECT_EQ(m_scene.user->Data().CurrentLevelNumber, 2);
    EXPECT_EQ(m_scene.levelLoader->CurrentLevelId(), "level_2_a");
    EXPECT_EQ(m_scene.analytics->Count("game_start_level"), 1);

    const char* ids[] = {"level_2_b", "level_2_c"};
    // Step 0 moves to sub-level 1 (level_2_b) and step 1 to sub-level 2 (level_2_c). The saved
    // copy keeps 0 throughout, so progress inside a level lives only in memory.
    for (int step = 0; step < 2; ++step) {
        WinSubLevel("SubLevelStart");
        m_scene.Frames(1);
        EXPECT_EQ(SubLevel(), step + 1);
        EXPECT_EQ(m_scene.levelLoader->CurrentLevelId(), ids[step]);
        EXPECT_EQ(m_scene.SavedUser()["CurrentSubLevel"]["Value"], 0) << "not saved between sub-levels";
    }
    EXPECT_EQ(Parameter(GameState::Parameters::SubLevels), 1);

    WinSubLevel("LevelComplete");
    // The last win advances the index from 1 to 2 and sets the sub-level back to 0, and this time
    // the new index is saved as well.
    EXPECT_EQ(LevelIndex(), ThreeSubLevelIndex + 1);
    EXPECT_EQ(SubLevel(), 0);
    EXPECT_EQ(m_scene.SavedUser()["CurrentLevelIndex"]["Value"], ThreeSubLevelIndex + 1);
    EXPECT_EQ(m_scene.modules->Count("ResultScreenModule"), 1);
    EXPECT_EQ(m_scene.modules->Count("RateUsModule"), 1);
    const auto* completed = m_scene.analytics->Last("game_complete_level");
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(*completed->parameters->Find("attempts_count"), AnalyticsValue(int64_t{1}));
    EXPECT_NE(completed->parameters->Find("coins_earned"), nullptr);
    // The event names the sub-level just won, even though the user record has already moved on to
    // sub-level 0 of the next level.
    EXPECT_EQ(*completed->parameters->Find("sublevel_id"), AnalyticsValue(std::string("level_2_c")));
    EXPECT_TRUE(m_scene.levelLoader->HasLoader("level_3_a")) << "the next level is preloaded";

    // The result screen's end returns to the menu and hides the level.
    m_scene.gameCore->Result->EventReturnToMenu.Invoke();
    ASSERT_TRUE(m_scene.RunUntil("Menu"));
    EXPECT_FALSE(m_scene.levelLoader->IsLevelShowed());
}

TEST_F(GameFlowTest, ASingleSubLevelGoesStraightToTheCompleteState) {
    Start(0);
    Play();
    EXPECT_EQ(Parameter(GameState::Parameters::SubLevels), 1);
    m_scene.hub->OnLevelComplete();
    // A single frame instead of RunUntil makes the check strict: a detour through another
    // sub-level start would show up here.
    m_scene.Frames(1);
    EXPECT_EQ(m_scene.State(), "LevelComplete");
}

TEST_F(GameFlowTest, ALevelThatCannotBeLoadedReturnsToTheMenuWithoutAFail) {
    // An id the asset-reference configuration does not list.
    m_scene.config->GetLevelsConfig().Levels[0].SubLevels[0] = "no_such_level";
    platform::LogCapture log;
    Start(0);
    // The loading state has already tried to preload the bad id. Clearing the log leaves only the
    // messages of the play attempt, so the count of one error below belongs to that attempt.
    log.Clear();
    m_scene.hub->OnStateComplete();
    // Both waits are needed: the flow does enter the sub-level state, finds no level there and
    // goes back to the menu by itself, with no event from the test.
    ASSERT_TRUE(m_scene.RunUntil("SubLevelStart"));
    ASSERT_TRUE(m_scene.RunUntil("Menu")) << "stuck in " << m_scene.State();
    EXPECT_FALSE(m_scene.levelLoader->IsLevelShowed());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::Error, "'no_such_level'"));
    EXPECT_EQ(m_scene.analytics->Count("game_fail_level"), 0);
    EXPECT_EQ(m_scene.modules->requests.size(), 0u) << "no result or fail screen";
}

TEST_F(GameFlowTest, ReplayAfterAWinPlaysTheSameLevelAgain) {
    Start(ThreeSubLevelIndex);
    Play();
    WinSubLevel("SubLevelStart");
    WinSubLevel("SubLevelStart");
    WinSubLevel("LevelComplete");
    // The win has moved the index to 2, so the replay has to step it back to 1 and not just start
    // the current level.
    ASSERT_EQ(LevelIndex(), 2);

    m_scene.gameCore->Result->EventReplay.Invoke();
    // No frame runs between the callback and this check: the index is stepped back and saved
    // inside the call, before the state machine moves.
    EXPECT_EQ(LevelIndex(), ThreeSubLevelIndex);
    EXPECT_EQ(m_scene.SavedUser()["CurrentLevelIndex"]["Value"], ThreeSubLevelIndex);
    ASSERT_TRUE(m_scene.RunUntil("SubLevelStart"));
    m_scene.Frames(1);
    EXPECT_EQ(m_scene.levelLoader->CurrentLevelId(), "level_2_a");
    // Replaying a won level counts as a second attempt, unlike a restart after a fail, while the
    // level number stays 2.
    EXPECT_EQ(m_scene.user->Data().AttemptsCount, 2);
    EXPECT_EQ(m_scene.user->Data().CurrentLevelNumber, 2);
}

TEST_F(GameFlowTest, RestartsAllowTwoFailsBeforeTheFailIsReported) {
    m_scene.config->Restarts = 2;
    Start(0);
    Play();
    std::vector<int> restartsShown;
    // With two restarts the fails show 2, 1 and 0 restarts left. Only the third, with none left,
    // is reported to analytics, which is why the expected count turns to 1 at fail == 2.
    for (int fail = 0; fail < 3; ++fail) {
        m_scene.hub->OnLevelFail();
        ASSERT_TRUE(m_scene.RunUntil("LevelFail"));
        // The value is copied while the fail state is current, because the next fail writes its
        // own count into the same result record.
        restartsShown.push_back(m_scene.gameCore->Result->RestartsCount);
        EXPECT_FALSE(m_scene.gameCore->Result->IsWin);
        EXPECT_EQ(m_scene.analytics->Count("game_fail_level"), fail == 2 ? 1 : 0) << fail;
        m_scene.gameCore->Result->EventReplay.Invoke();
        ASSERT_TRUE(m_scene.RunUntil("SubLevelStart"));
        m_scene.Frames(1);
        EXPECT_TRUE(m_scene.levelLoader->IsLevelShowed()) << "the level is shown again";
    }
    EXPECT_EQ(restartsShown, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(m_scene.modules->Count("ResultScreenModule"), 3);
    EXPECT_EQ(m_scene.user->Data().AttemptsCount, 1) << "restarting a sub-level is not a new attempt";
    const auto* failed = m_scene.analytics->Last("game_fail_level");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(*failed->parameters->Find("attempts_count"), AnalyticsValue(int64_t{1}));
}

TEST_F(GameFlowTest, ARefusedResultScreenAfterAWinReturnsToTheMenuAndAfterAFailWaits) {
    // With the request refused there is no result screen to invoke a callback, so what follows is
    // the flow's own doing.
    m_scene.modules->accept = false;
    Start(0);
    Play();
    m_scene.hub->OnLevelComplete();
    ASSERT_TRUE(m_scene.RunUntil("Menu"));
    // The win still counts without its screen: the index has moved from 0 to 1.
    EXPECT_EQ(LevelIndex(), 1);

    Play();
    m_scene.hub->OnLevelFail();
    ASSERT_TRUE(m_scene.RunUntil("LevelFail"));
    // Staying put can only be shown by letting time pass: after a win the flow would have gone on
    // to the menu, but a fail holds the state.
    m_scene.Frames(5);
    EXPECT_EQ(m_scene.State(), "LevelFail");
}

TEST_F(GameFlowTest, AFailOutsideTheSubLevelStateChangesNothing) {
    Start(0);
    Play();
    m_scene.hub->OnLevelComplete();
    ASSERT_TRUE(m_scene.RunUntil("LevelComplete"));
    m_scene.hub->OnLevelFail();
    // The frames give a wrongly accepted fail the time to change the state before the check.
    m_scene.Frames(3);
    EXPECT_EQ(m_scene.State(), "LevelComplete");
    EXPECT_EQ(m_scene.analytics->Count("game_fail_level"), 0);
}

TEST_F(GameFlowTest, AnEarlierFailsCallbacksStayOnTheRecordUntilTheNextFail) {
    Start(0);
    Play();
    m_scene.hub->OnLevelFail();
    ASSERT_TRUE(m_scene.RunUntil("LevelFail"));
    // The callback is invoked but not removed. The fail state's entry stays in the list, which is
    // why two are counted after the win.
    m_scene.gameCore->Result->EventReplay.Invoke();
    ASSERT_TRUE(m_scene.RunUntil("SubLevelStart"));
    m_scene.hub->OnLevelComplete();
    ASSERT_TRUE(m_scene.RunUntil("LevelComplete"));
    EXPECT_EQ(m_scene.gameCore->Result->EventReplay.Count(), 2u)
        << "the fail state's and the complete state's";

    // Both replays run: the fail state's trigger finds no taker and is dropped; the complete
    // state's steps the index back and starts the same level again.
    m_scene.gameCore->Result->EventReplay.Invoke();
    ASSERT_TRUE(m_scene.RunUntil("SubLevelStart"));
    // A dropped trigger that was still pending would cause a second transition within these
    // frames.
    m_scene.Frames(3);
    EXPECT_EQ(m_scene.State(), "SubLevelStart");
    // The win moved the index to 1 and the replay took it back to 0. A second step back from the
    // fail state's callback would have given another value.
    EXPECT_EQ(LevelIndex(), 0);
    EXPECT_EQ(m_scene.gameCore->Result->EventReplay.Count(), 1u) << "only the complete state's left with it";
}

TEST_F(GameFlowTest, WithoutAMenuBothMenuStatesPassStraightOn) {
    m_scene.config->ShowMenu = false;
    m_scene.StartFlow();
    ASSERT_TRUE(m_scene.RunUntil("SubLevelStart"));

    // The log is shared between the test and the panel manager, so it can be read here while the
    // container holds the manager.
    auto panels = std::make_shared<std::vector<std::string>>();
    // Records the calls in order, so that one comparison checks both the panel key and that the
    // show comes before the hide.
    struct Panels final : IPanelManager {
        std::shared_ptr<std::vector<std::string>> log;
        void ShowPanel(std::string_view key) override { log->push_back("show " + std::string(key)); }
        void HidePanel(std::string_view key) override { log->push_back("hide " + std::string(key)); }
    };
    auto manager = std::make_shared<Panels>();
    manager->log = panels;
    m_scene.container.Bind<IPanelManager>().FromInstance(manager);
    // The flow above ran the game's own menu state. This one is driven by hand, on a separate
    // machine, to check the general menu state too.
    MenuState menu;
    // The replacement manager has to be bound before this line, because injection is what hands it
    // to the state.
    m_scene.container.Inject(menu);
    platform::StateMachine machine(m_scene.controller);
    menu.OnStateEnter(machine, {}, 0);
    menu.OnStateExit(machine, {}, 0);
    EXPECT_TRUE(panels->empty());
    // Entering with the menu switched off sets the trigger to move on at once, and nothing is
    // shown or hidden.
    EXPECT_TRUE(machine.IsTriggerSet(GameState::OnNext));

    // The same state object is entered again without a new injection, so the setting has to be
    // read on entry rather than kept from the first time.
    m_scene.config->ShowMenu = true;
    menu.OnStateEnter(machine, {}, 0);
    menu.OnStateExit(machine, {}, 0);
    EXPECT_EQ(*panels, (std::vector<std::string>{"show d4876a922262b4097803be66e6f555fa",
                                                 "hide d4876a922262b4097803be66e6f555fa"}));
}

TEST_F(GameFlowTest, TheHubTellsListenersOfEveryStateAfterTheStatesOwnEntry) {
    std::vector<std::string> entered;
    std::vector<std::string> subLevelEntries;
    // Both subscriptions are made before the flow starts, otherwise the entry into the loading
    // state would be missed. This one has no state type and hears of all entries; the next hears
    // only of SubLevelStartState.
    m_scene.hub->StateEnterSubscribers().Subscribe([&](BaseGameState& state) {
        entered.push_back(platform::TypeName(typeid(state)));
        // The flag is already set inside the callback, which shows that the state's own entry ran
        // before the listeners were told.
        EXPECT_TRUE(state.IsOnState());
    });
    m_scene.hub->StateEnterSubscribers().Subscribe<SubLevelStartState>(
        [&](BaseGameState& state) { subLevelEntries.push_back(platform::TypeName(typeid(state))); });
    Start(0);
    Play();
    EXPECT_EQ(entered, (std::vector<std::string>{"skrivo::LoadingState", "skrivo::SkrivoMenuState",
                                                 "skrivo::LevelStartState", "skrivo::SubLevelStartState"}));
    EXPECT_EQ(subLevelEntries, std::vector<std::string>{"skrivo::SubLevelStartState"});
    EXPECT_EQ(m_scene.hub->CurrentState(), m_scene.StateObject<SubLevelStartState>());
}

TEST_F(GameFlowTest, DefaultParametersNameTheSubLevelInPlayOrJustCompleted) {
    Start(ThreeSubLevelIndex);
    Play();
    WinSubLevel("SubLevelStart");
    m_scene.user->SetCoinsCount(42);
    // With no parameters passed in, the defaults come back alone. One win into level_2 they name
    // level_2_b, the sub-level now in play.
    auto parameters = m_scene.gameCoreModule->DefaultParameters(std::nullopt);
    ASSERT_TRUE(parameters.has_value());
    EXPECT_EQ(*parameters->Find("level_number"), AnalyticsValue(int64_t{2}));
    EXPECT_EQ(*parameters->Find("sublevel_id"), AnalyticsValue(std::string("level_2_b")));
    EXPECT_EQ(*parameters->Find("coins"), AnalyticsValue(42.0));

    WinSubLevel("SubLevelStart");
    WinSubLevel("LevelComplete");
    // The index already points at level_3, but the id still names the sub-level that was just
    // completed.
    EXPECT_EQ(m_scene.gameCoreModule->GetSublevelId(), "level_2_c");

    AnalyticsParameters existing;
    // On a clash the default wins: "old" is replaced by 2, while the unrelated entry is kept.
    existing.Set("level_number", "old").Set("other", 1);
    auto merged = m_scene.gameCoreModule->DefaultParameters(existing);
    EXPECT_EQ(*merged->Find("level_number"), AnalyticsValue(int64_t{2}));
    EXPECT_EQ(*merged->Find("other"), AnalyticsValue(int64_t{1}));
}

}  // namespace
}  // namespace skrivo
