#pragma once
// The state classes the flow graph asset may name, and how a running graph's states are
// registered in the scene container: each under its own class (the loading state also as
// ILoadingState), then injected.

#include <functional>
#include <string>
#include <vector>

#include "game_flow/base_game_state.h"
#include "platform/animation/state_machine.h"
#include "platform/core/container.h"

namespace skrivo {

class GameStateTypes {
public:
    // Every state class of the game flow, named as the class.
    static const GameStateTypes& Default();

    template <typename T, typename... Interfaces>
    void Add(std::string name) {
        m_entries.push_back(Entry{std::move(name), [] { return std::make_unique<T>(); },
                                  [](BaseGameState& state, platform::Container& container) {
                                      return BindAs<T, Interfaces...>(state, container);
                                  }});
    }

    void RegisterBehaviours(platform::StateBehaviourRegistry& registry) const;
    // Binds every game state of the machine in the container, then injects each.
    void InstallStates(platform::StateMachine& machine, platform::Container& container) const;

private:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<platform::StateMachineBehaviour>()> create;
        std::function<bool(BaseGameState&, platform::Container&)> bind;
    };

    template <typename T, typename... Interfaces>
    static bool BindAs(BaseGameState& state, platform::Container& container);

    std::vector<Entry> m_entries;
};

template <typename T, typename... Interfaces>
bool GameStateTypes::BindAs(BaseGameState& state, platform::Container& container) {
    if (typeid(state) != typeid(T)) {
        return false;
    }
    container.Bind<T, Interfaces...>().FromInstance(static_cast<T*>(&state));
    return true;
}

}  // namespace skrivo
