/*
 * Delivers state entry and exit to callbacks grouped by state class, and tracks the current state.
 * The proxy updates its pointer before calling subscribers, so they already see the new value.
 */
#include "game_flow/state_hub.h"

#include "game_flow/base_game_state.h"

namespace skrivo {

void BaseGameStateEvent::Subscribe(Callback callback) {
    Subscribe<BaseGameState>(std::move(callback));
}

bool BaseGameStateEvent::Unsubscribe(const Callback& callback) {
    return Unsubscribe<BaseGameState>(callback);
}

// A key keeps the place of its first subscription, and later callbacks join the end of its list.
void BaseGameStateEvent::Subscribe(std::type_index type, Matcher matches, Callback callback) {
    for (auto& entry : m_entries) {
        if (entry.type == type) {
            entry.callbacks.push_back(std::move(callback));
            return;
        }
    }
    m_entries.push_back(Entry{type, matches, {std::move(callback)}});
}

// Removes one equal callback per call, so a callback subscribed twice needs two calls. An emptied
// key stays and keeps its place in the order.
bool BaseGameStateEvent::Unsubscribe(std::type_index type, const Callback& callback) {
    for (auto& entry : m_entries) {
        if (entry.type != type) {
            continue;
        }
        for (auto it = entry.callbacks.begin(); it != entry.callbacks.end(); ++it) {
            if (*it == callback) {
                entry.callbacks.erase(it);
                return true;
            }
        }
        return false;
    }
    return false;
}

void BaseGameStateEvent::CallEvent(BaseGameState& state) const {
    // Indexes rather than iterators: a callback may subscribe under a new key meanwhile.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].matches(state)) {
            continue;
        }
        // A callback removed during this loop is still called from the copy.
        const std::vector<Callback> callbacks = m_entries[i].callbacks;
        for (const auto& callback : callbacks) {
            callback(state);
        }
    }
}

void StateManagerProxy::OnStateEnter(BaseGameState& state) {
    m_currentState = &state;
    m_stateEnterSubscribers.CallEvent(state);
}

void StateManagerProxy::OnStateExit(BaseGameState& state) {
    // If B is entered before A's exit is reported, the pointer already names B and must survive.
    if (m_currentState == &state) {
        m_currentState = nullptr;
    }
    m_stateExitSubscribers.CallEvent(state);
}

}  // namespace skrivo
