#pragma once
// The state hub: the one object through which gameplay, the meta room, the result screen and
// the debug tools drive the game flow and hear which state is entered or left.

#include <functional>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/events.h"

namespace skrivo {

class BaseGameState;

class IStateComplete {
public:
    virtual ~IStateComplete() = default;
    virtual platform::Event<>& OnStateCompleteEvent() = 0;
    virtual void OnStateComplete() = 0;
};

class ILevelResult {
public:
    virtual ~ILevelResult() = default;
    virtual platform::Event<>& OnLevelCompleteEvent() = 0;
    virtual platform::Event<>& OnLevelRestartEvent() = 0;
    virtual platform::Event<>& OnLevelFailEvent() = 0;
    virtual void OnLevelComplete() = 0;
    virtual void OnLevelRestart() = 0;
    virtual void OnLevelFail() = 0;
};

class ILevelExit {
public:
    virtual ~ILevelExit() = default;
    virtual platform::Event<>& OnReturnToMenuEvent() = 0;
    virtual void OnReturnToMenu() = 0;
};

class IGameStateListener {
public:
    virtual ~IGameStateListener() = default;
    virtual void OnStateEnter(BaseGameState& state) = 0;
    virtual void OnStateExit(BaseGameState& state) = 0;
};

// Callbacks keyed by state class. A state reaches the callbacks of its own class and of every
// base class, key by key in the order the keys were first used.
class BaseGameStateEvent {
public:
    using Callback = platform::Delegate<void(BaseGameState&)>;

    // For every state.
    void Subscribe(Callback callback);
    bool Unsubscribe(const Callback& callback);

    // For states of class T and its subclasses.
    template <typename T>
    void Subscribe(Callback callback) {
        Subscribe(std::type_index(typeid(T)), &Is<T>, std::move(callback));
    }
    template <typename T>
    bool Unsubscribe(const Callback& callback) {
        return Unsubscribe(std::type_index(typeid(T)), callback);
    }

    // Each matching key's list is copied before it is called, so a callback may unsubscribe
    // itself (or others) while it runs.
    void CallEvent(BaseGameState& state) const;

private:
    using Matcher = bool (*)(const BaseGameState&);
    struct Entry {
        std::type_index type;
        Matcher matches;
        std::vector<Callback> callbacks;
    };

    template <typename T>
    static bool Is(const BaseGameState& state) {
        if constexpr (std::is_same_v<T, BaseGameState>) {
            (void)state;
            return true;
        } else {
            return dynamic_cast<const T*>(&state) != nullptr;
        }
    }

    void Subscribe(std::type_index type, Matcher matches, Callback callback);
    bool Unsubscribe(std::type_index type, const Callback& callback);

    std::vector<Entry> m_entries;
};

class StateManagerProxy final : public IStateComplete,
                                public ILevelResult,
                                public ILevelExit,
                                public IGameStateListener {
public:
    platform::Event<>& OnStateCompleteEvent() override { return m_onStateCompleteEvent; }
    platform::Event<>& OnLevelCompleteEvent() override { return m_onLevelCompleteEvent; }
    platform::Event<>& OnLevelRestartEvent() override { return m_onLevelRestartEvent; }
    platform::Event<>& OnLevelFailEvent() override { return m_onLevelFailEvent; }
    platform::Event<>& OnReturnToMenuEvent() override { return m_onReturnToMenuEvent; }

    void OnStateComplete() override { m_onStateCompleteEvent.Invoke(); }
    void OnLevelComplete() override { m_onLevelCompleteEvent.Invoke(); }
    void OnLevelRestart() override { m_onLevelRestartEvent.Invoke(); }
    void OnLevelFail() override { m_onLevelFailEvent.Invoke(); }
    void OnReturnToMenu() override { m_onReturnToMenuEvent.Invoke(); }

    // The state last entered and not yet left, or nullptr.
    BaseGameState* CurrentState() const { return m_currentState; }
    BaseGameStateEvent& StateEnterSubscribers() { return m_stateEnterSubscribers; }
    BaseGameStateEvent& StateExitSubscribers() { return m_stateExitSubscribers; }

    void OnStateEnter(BaseGameState& state) override;
    // The exit of one state may be reported after the entry of the next: CurrentState is
    // cleared only when it is still this state.
    void OnStateExit(BaseGameState& state) override;

private:
    platform::Event<> m_onStateCompleteEvent;
    platform::Event<> m_onLevelCompleteEvent;
    platform::Event<> m_onLevelRestartEvent;
    platform::Event<> m_onLevelFailEvent;
    platform::Event<> m_onReturnToMenuEvent;
    BaseGameState* m_currentState = nullptr;
    BaseGameStateEvent m_stateEnterSubscribers;
    BaseGameStateEvent m_stateExitSubscribers;
};

}  // namespace skrivo
