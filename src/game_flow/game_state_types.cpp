/*
 * Links the state names of the graph to their classes and uses that table in two stages.
 * RegisterBehaviours hands over the creators by name, so it belongs before the machine's states
 * are built; InstallStates works on states that already exist, binding and then injecting them.
 */
#include "game_flow/game_state_types.h"

#include "game_flow/game_states.h"

namespace skrivo {

const GameStateTypes& GameStateTypes::Default() {
    static const GameStateTypes types = [] {
        GameStateTypes t;
        // Also bound as ILoadingState, the interface GameCoreModule resolves to learn whether
        // loading is over.
        t.Add<LoadingState, ILoadingState>("LoadingState");
        t.Add<MenuState>("MenuState");
        t.Add<SkrivoMenuState>("SkrivoMenuState");
        t.Add<LevelStartState>("LevelStartState");
        t.Add<SubLevelStartState>("SubLevelStartState");
        t.Add<SubLevelCompleteState>("SubLevelCompleteState");
        t.Add<ShowInterstitialState>("ShowInterstitialState");
        t.Add<LevelCompleteState>("LevelCompleteState");
        t.Add<LevelFailState>("LevelFailState");
        t.Add<PencilsLevelCompleteState>("PencilsLevelCompleteState");
        t.Add<PencilLevelFailState>("PencilLevelFailState");
        return t;
    }();
    return types;
}

void GameStateTypes::RegisterBehaviours(platform::StateBehaviourRegistry& registry) const {
    for (const auto& entry : m_entries) {
        registry.Register(entry.name, entry.create);
    }
}

void GameStateTypes::InstallStates(platform::StateMachine& machine, platform::Container& container) const {
    std::vector<BaseGameState*> states;
    machine.ForEachBehaviour([&states](platform::StateMachineBehaviour& behaviour) {
        if (auto* state = dynamic_cast<BaseGameState*>(&behaviour)) {
            states.push_back(state);
        }
    });
    for (BaseGameState* state : states) {
        for (const auto& entry : m_entries) {
            // The first entry that accepts the state ends the search; a state that no entry
            // accepts stays unbound but is still injected below.
            if (entry.bind(*state, container)) {
                break;
            }
        }
    }
    // A separate pass, so that every accepted state is bound before the first injection and states
    // can resolve one another in any order.
    for (BaseGameState* state : states) {
        container.Inject(*state);
    }
}

}  // namespace skrivo
