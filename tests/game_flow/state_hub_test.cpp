/*
 * Checks three small parts of the state handling on their own, with state objects made directly
 * and no state machine running: the event that calls subscribers by state class, the hub that
 * tracks the current state, and the text form of the result screen's arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_flow/game_states.h"
#include "game_flow/result_screen_args.h"
#include "game_flow/state_hub.h"

namespace skrivo {
namespace {

TEST(BaseGameStateEvent, KeysMatchTheStateClassAndItsBasesAndCallbacksMayLeaveWhileCalled) {
    BaseGameStateEvent event;
    std::vector<std::string> calls;
    BaseGameStateEvent::Callback once =
        BaseGameStateEvent::Callback::WithKey({&event, "once"}, [&](BaseGameState&) {
            calls.push_back("once");
            // The callback removes itself while the event is being called. The one passed here has
            // a different body but the same key, so the key alone decides which is removed; the
            // later "complete" callback must still run.
            event.Unsubscribe(BaseGameStateEvent::Callback::WithKey({&event, "once"}, [](BaseGameState&) {}));
        });
    event.Subscribe<LevelEndState>([&](BaseGameState&) { calls.push_back("level end"); });
    event.Subscribe(once);
    event.Subscribe<LevelCompleteState>([&](BaseGameState&) { calls.push_back("complete"); });

    PencilsLevelCompleteState complete;
    LevelFailState fail;
    event.CallEvent(complete);
    // A failed level also ends a level, so only the "level end" callback matches: "once" is gone
    // and "complete" is for another class.
    event.CallEvent(fail);

    // Keys in order of first use: LevelEndState, BaseGameState, LevelCompleteState.
    EXPECT_EQ(calls, (std::vector<std::string>{"level end", "once", "complete", "level end"}));
    EXPECT_FALSE(event.Unsubscribe(once)) << "already gone";
    EXPECT_FALSE(event.Unsubscribe<MenuState>(once)) << "no list for that key";
}

TEST(StateManagerProxy, ALateExitKeepsTheNewerStateCurrent) {
    StateManagerProxy hub;
    LoadingState loading;
    SkrivoMenuState menu;
    std::vector<BaseGameState*> exits;
    hub.StateExitSubscribers().Subscribe([&exits](BaseGameState& state) { exits.push_back(&state); });

    hub.OnStateEnter(loading);
    hub.OnStateEnter(menu);
    // Loading exits after the menu was entered. Its exit is still reported to subscribers but must
    // not clear the current state, which only the menu's own exit does.
    hub.OnStateExit(loading);
    EXPECT_EQ(hub.CurrentState(), &menu);
    hub.OnStateExit(menu);
    EXPECT_EQ(hub.CurrentState(), nullptr);
    EXPECT_EQ(exits, (std::vector<BaseGameState*>{&loading, &menu}));
}

TEST(ResultScreenShowArgs, TextFormListsTheOutcome) {
    ResultScreenShowArgs args;
    // Only four values are set. The others must still be printed with their defaults, and the
    // order of the fields is part of the expected text.
    args.SoftMoneyProfit = 35;
    args.CompletedLevelIndex = 4;
    args.CurrentAccuracy = 0.5f;
    args.RestartsCount = 1;
    EXPECT_EQ(
        args.ToString(),
        "[ResultScreenModule.ShowArgs MinAccuracy=0 MaxAccuracy=0 CurrentAccuracy=0.5 AllStarsCount=0 "
        "StarsCount=0 SoftMoneyProfit=35 CompletedLevelIndex=4 LeaderboardPosition=0 TargetParameterValue=0 "
        "IsWin=False RestartsCount=1]");
}

}  // namespace
}  // namespace skrivo
