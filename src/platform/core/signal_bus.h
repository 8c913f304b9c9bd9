#pragma once
// A bus of typed signals: senders fire a record, every subscriber of its type hears it.
//
//   bus.DeclareSignal<CoinsAwaiter>();
//   bus.Subscribe<CoinsAwaiter>(Delegate<void(const CoinsAwaiter&)>::Bind(this, &CoinsPanel::OnCoins));
//   bus.Fire(CoinsAwaiter{...});
//   bus.Unsubscribe<CoinsAwaiter>(Delegate<void(const CoinsAwaiter&)>::Bind(this, &CoinsPanel::OnCoins));
//
// Signals must be declared before they are fired or subscribed to; using an undeclared signal
// is a programming error (std::logic_error naming the type). Dispatch follows Event: the
// subscriber list is taken as it was when Fire began.

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "platform/core/events.h"
#include "platform/core/reactive.h"
#include "platform/core/type_name.h"

namespace platform {

class SignalBus {
public:
    template <typename S>
    void DeclareSignal() {
        auto& slot = m_signals[std::type_index(typeid(S))];
        if (!slot) {
            slot = std::make_shared<Channel<S>>();
        }
    }

    template <typename S>
    bool IsDeclared() const {
        return m_signals.find(std::type_index(typeid(S))) != m_signals.end();
    }

    template <typename S>
    void Fire(const S& signal) {
        // The channel is held so that a subscriber clearing the bus cannot pull it away.
        std::shared_ptr<Channel<S>> channel = Find<S>();
        channel->event.Invoke(signal);
    }

    template <typename S>
    void Subscribe(Delegate<void(const S&)> handler) {
        Find<S>()->event.Add(std::move(handler));
    }

    // Removes the first equal handler; false when there was none.
    template <typename S>
    bool Unsubscribe(const Delegate<void(const S&)>& handler) {
        return Find<S>()->event.Remove(handler);
    }

    // The same as Subscribe, ended by the returned handle instead of Unsubscribe.
    template <typename S>
    [[nodiscard]] Subscription SubscribeScoped(Delegate<void(const S&)> handler) {
        std::weak_ptr<Channel<S>> weak = Find<S>();
        Subscribe<S>(handler);
        return Subscription([weak, handler]() {
            if (auto channel = weak.lock()) {
                channel->event.Remove(handler);
            }
        });
    }

    template <typename S>
    size_t SubscriberCount() const {
        auto it = m_signals.find(std::type_index(typeid(S)));
        return it == m_signals.end() ? 0 : static_cast<Channel<S>&>(*it->second).event.Count();
    }

private:
    struct ChannelBase {
        virtual ~ChannelBase() = default;
    };
    template <typename S>
    struct Channel : ChannelBase {
        Event<const S&> event;
    };

    template <typename S>
    std::shared_ptr<Channel<S>> Find() const {
        auto it = m_signals.find(std::type_index(typeid(S)));
        if (it == m_signals.end()) {
            throw std::logic_error("Signal '" + TypeName<S>() + "' was not declared on the signal bus");
        }
        return std::static_pointer_cast<Channel<S>>(it->second);
    }

    std::unordered_map<std::type_index, std::shared_ptr<ChannelBase>> m_signals;
};

}  // namespace platform
